// Picture buttons that go into a menu, anchored at their lower left corner. An empty name leaves that state
// out, and `value` is the caller's own.
#pragma once

#include <string_view>

#include "engine/menu.h"

class CVMButton : public engine::MenuItemSprite {
public:
    using Name = std::string_view;

    static engine::Ref<CVMButton> create() { return engine::make<CVMButton>(); }
    static engine::Ref<CVMButton> createWithImage(Name normal, Name selected = {}, Name disabled = {},
                                                  int value = 0);
    // From frames of a sheet.
    static engine::Ref<CVMButton> create(Name plist, Name normal, Name selected, Name disabled,
                                         int value = 0);
    static engine::Ref<CVMButton> createWithGroup(Name folder, Name plist, Name normal, Name selected,
                                                  Name disabled, int value = 0);

    void initWithImageFile(Name normal, Name selected = {}, Name disabled = {}, int value = 0);
    void initWithListFile(Name plist, Name normal, Name selected, Name disabled, int value = 0);
    // From frames that are in the cache.
    void initWithFile(Name normal, Name selected, Name disabled, int value = 0);
    void setChangeImage(Name plist, Name normal, Name selected, Name disabled) {
        initWithListFile(plist, normal, selected, disabled, m_value);
    }

    // Shrinks a little while pressed.
    void SetButtonEffect(bool on) { m_pressEffect = on; }
    int value() const { return m_value; }
    // A switch that is on shows its selected picture, also once a press has ended, with a click or without.
    void setSwitchedOn(bool on);

    void selected() override;
    void unselected() override;

private:
    void pressTo(float scale);
    using Loader = engine::Ref<engine::Node> (*)(Name);

    void dress(Loader load, Name normal, Name selected, Name disabled, int value);

    int m_value = 0;
    bool m_pressEffect = false;
    bool m_isSwitchedOn = false;
};

// Shows its selected picture while it is the chosen tab, not while it is pressed.
class CVMTabButton : public CVMButton {
public:
    static engine::Ref<CVMTabButton> create() { return engine::make<CVMTabButton>(); }

    void InitWithImageFile(Name normal, Name selected, Name disabled, int value = 0) {
        initWithImageFile(normal, selected, disabled, value);
    }
    void InitWithFile(Name normal, Name selected, Name disabled, int value = 0) {
        initWithFile(normal, selected, disabled, value);
    }
    void SetSelect(bool chosen) { chosen ? MenuItemSprite::selected() : MenuItemSprite::unselected(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    void selected() override {}
    void unselected() override {}
};

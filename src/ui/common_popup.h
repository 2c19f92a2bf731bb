// Two general-purpose popups that stand outside the manager and remove themselves.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "ui/popup_base.h"

// A box that grows to fit a text and a picture, over one or two labelled buttons. Its callback gets the
// popup, and asks it for getSelectedButton().
class CommonPopup : public CPopupBaseWithResult {
public:
    using Handler = engine::Callback<CommonPopup*>;
    using Popup = engine::Ref<CommonPopup>;
    using Text = std::string_view;
    using TextMap = std::map<std::string, std::string>;

    static Popup create(int priority, int buttonCount, Handler callback);
    // Reads "text", "image", "yes" and "no"; there is a second button when the last is given.
    static Popup create(const TextMap& content, int priority, Handler callback);
    static Popup createWithLabel(const engine::Ref<engine::Label>& label, int priority, Handler callback);
    static Popup createWithOneButton(Text text, int priority, Handler callback, Text buttonText = {});
    static Popup createWithTwoButton(Text text, int priority, Handler callback);
    static Popup createWithImageURL(Text text, const std::string& url, int priority, Handler callback,
                                    Text buttonText = {});

    CommonPopup(int priority, int buttonCount, Handler callback);

    void setText(Text text, engine::Size size = {480, 110});
    void setImage(Text path);
    // Shows a spinner in a space of this size until the picture has come.
    void setImageURL(const std::string& url, engine::Size size);
    void setButtonYesText(Text text);
    void setButtonNoText(Text text);

    void confirm() { finish(kResultOk); }
    void close() { finish(kResultNo); }
    int getSelectedButton() const { return m_selectedButton; }
    engine::Size getPopupSize() const { return m_box->contentSize(); }
    bool isTouchInside(const engine::Touch& touch) const { return m_box->containsWorldPoint(touch.location); }

    // It swallows every touch at this priority, and its buttons come just before.
    void setTouchPriority(int priority);
    // Of every layer in the subtree, except within a BasePopup.
    static void setChildPriority(engine::Node* node, int priority);

private:
    ui::Button* addLabelledButton(Text text, engine::TapHandler onTap);
    void replace(engine::Node*& part, const engine::Ref<engine::Node>& content);
    void layOut();
    void imageDownloadCompleted(const TextMap& info);
    void finish(int button);

    Handler m_callback;
    engine::Layer* m_shield;
    engine::NineSlice* m_box;
    engine::Node* m_text = nullptr;
    engine::Node* m_picture = nullptr;
    ui::Button* m_yes = nullptr;
    ui::Button* m_no = nullptr;
    int m_selectedButton = kResultNo;
};

class BasePopup : public engine::ColorLayer {
public:
    virtual void showPopup() {}

    int getPopupPriority() const { return m_priority; }
    void setPopupPriority(int priority) { m_priority = priority; }
    bool getDeleteOtherPopup() const { return m_deleteOtherPopup; }
    void setDeleteOtherPopup(bool deletes) { m_deleteOtherPopup = deletes; }

private:
    int m_priority = 0;
    bool m_deleteOtherPopup = false;
};

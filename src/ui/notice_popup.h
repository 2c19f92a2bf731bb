// The general notice: a title picture, a message and up to three buttons. OK reports kResultOk, NO and EXIT
// report kResultNo, and each closes it.
#pragma once

#include <string_view>

#include "ui/popup_base.h"

class CNoticePopup : public CPopupBaseWithResult {
public:
    using Text = std::string_view;

    // An empty title shows the plain one; an empty button picture leaves that button out.
    static engine::Ref<CNoticePopup> create(Text title, Text message, Text okImage, Text noImage = {},
                                            Text exitImage = {}) {
        return engine::make<CNoticePopup>(title, message, okImage, noImage, exitImage);
    }

    CNoticePopup(Text title, Text message, Text okImage, Text noImage, Text exitImage);

    void SetOkBtnPosition(engine::Vec2 position);
    void SetNoBtnPosition(engine::Vec2 position);
    // What an owner adds to it lies behind the title, the message and the buttons.
    engine::Sprite* GetPopupMainBG() const { return m_panel; }

private:
    enum Tag { kPanel = 1, kOk, kNo, kExit };
};

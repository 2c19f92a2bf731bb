// The gift box's opener, who is also its PopupDelegate.
#pragma once

class CGiftBoxPopupDelegate {
public:
    virtual void giftBoxClose() = 0;

protected:
    ~CGiftBoxPopupDelegate() = default;
};

// The door of the VIP room, with the club's membership details and its questions and answers.
#pragma once

#include "engine/delegate.h"
#include "ui/popup_base.h"
#include "ui/scroll_view.h"

// The page that the entry popup shows, or on which it ended.
enum VIPENTRYTAG {
    VIPENTRYTAG_ENTER = 12,  // a popup that closes on this page has let the player in
    VIPENTRYTAG_DETAILS = 14,
    VIPENTRYTAG_FAQ = 15,
    VIPENTRYTAG_CLOSE = 16,
    VIPENTRYTAG_DETAILS_ONLY = 28,  // with no entry page to go back to
};

class CVipEntryFaqDtailPopup;

// The owner of an answer, which gets its touches back when the answer goes.
class CVipEntryFaqDtailPopupDelegate {
public:
    virtual void closeVipEntryFaqPopup(CVipEntryFaqDtailPopup* popup);

protected:
    ~CVipEntryFaqDtailPopupDelegate() = default;
};

class CVipEnteryPopup : public CPopupBase, public CScrollViewDelegate, public CVipEntryFaqDtailPopupDelegate {
public:
    static engine::Ref<CVipEnteryPopup> create();

    // On the entry page. The base's own init has run in its constructor.
    bool init();

    VIPENTRYTAG getCurrentTag() const { return m_page; }
    void setMakeDetailView(VIPENTRYTAG page);
    void setMakeFAQView();

    // The entry page's box pops in.
    void OnOpen() override;
    void OnClose() override;
    // The grade slider's; nothing follows from them.
    void scrollViewBeginDragging(engine::ScrollView*) override {}
    void scrollViewEndDragging(engine::ScrollView*) override {}
    void scrollViewDidScroll(engine::ScrollView*) override {}

private:
    // The entry page.
    void initWithLayer();
    // Every button of the entry page and the close button of each page, told apart by their tags.
    void btnClickEvent(engine::Node* sender);
    engine::Node* turnTo(VIPENTRYTAG page);
    void addGradeSlider(engine::Node* table, int grade);
    void btnClickFAQDetail(engine::Node* sender);

    VIPENTRYTAG m_page = VIPENTRYTAG_ENTER;
    engine::Node* m_pagePanel = nullptr;
    bool m_admitted = false;
};

class CVipEntryDeniedPopup : public CPopupBase {
public:
    static engine::Ref<CVipEntryDeniedPopup> create();

    bool init();

    // Its pieces go before the owner hears of the closing.
    void OnClose() override;

private:
    void initWithLayer();
};

class CVipEntryFaqDtailPopup : public CPopupBase {
public:
    static engine::Ref<CVipEntryFaqDtailPopup> create();

    bool init();

    // The question's row tag, 21 to 26.
    void setCurrentTag(int tag) { m_currentTag = tag; }
    void setFaQPopupDelegate(CVipEntryFaqDtailPopupDelegate* delegate) { m_delegate = delegate; }
    CVipEntryFaqDtailPopupDelegate* getFaQDelegate() const { return m_delegate.get(); }

    void OnOpen() override;
    void OnClose() override;

private:
    // The box and its buttons; the picture waits for the opening.
    void initWithLayer();
    // The answer's picture.
    void setTextQA();
    void OnBackClick();

    int m_currentTag = 0;
    engine::Delegate<CVipEntryFaqDtailPopupDelegate> m_delegate;
};

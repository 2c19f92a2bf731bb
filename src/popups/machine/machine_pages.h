// What the two machine select popups share: a list that turns by whole pages of three machines, under a drag
// or its two arrows.
#pragma once

#include <vector>

#include "core/money.h"
#include "ui/popup_base.h"
#include "ui/scroll_view.h"

// One machine of a game: a room on the server.
struct CMachineVO {
    // A record that describes no machine yet: every value 0 or false.
    static CMachineVO create() { return {}; }

    int machineIndex = 0;
    int gameType = 0;  // 0 until the server has described the machine
    Money jackpotAmount = 0;
    bool isAvailable = false;  // told only of VIP machines
    int minLineBet = 0;        // told only of the others
};

class CMachinePagesPopup : public CPopupBase, public CScrollViewDelegate {
public:
    static constexpr int kColumnsPerPage = 3;

    int GetCurrentPage() const { return GetPage(m_list->contentOffset().x); }
    // No machine can be chosen until the list has arrived.
    virtual void MoveToPage(int page);

    void scrollViewBeginDragging(engine::ScrollView*) override { m_dragStart = m_list->contentOffset().x; }
    void scrollViewEndDragging(engine::ScrollView*) override;
    void scrollViewDidScroll(engine::ScrollView*) override { RefreshArrow(GetCurrentPage()); }
    void scrollViewEndScrollingAnimation(engine::ScrollView*) override { SetMachineClickEnable(true); }

protected:
    // On m_panel. `firstCell` is the centre of a page's first machine, and `pitch` the way to the next.
    // Arrows that zoom grow while held, as buttons do.
    void addList(const engine::Rect& frame, engine::Vec2 firstCell, float pitch, std::string_view arrow,
                 bool arrowsZoom = false);
    // Names the list, its menu and its arrows for those who look them up.
    void tagList(int list, int menu, int leftArrow, int rightArrow);
    // Appends a machine; a tap on it reaches OnClickMachine() with its place in the list.
    void addCell(const engine::Ref<engine::Node>& cell);
    // Takes away the machines from that place in the list on.
    void removeCellsFrom(int first);
    void placeAtPage(int page);
    int limitedPage(int page) const;
    // Notes in the player record which slot machine the loader is to open.
    static void recordSlotChoice(const CMachineVO& machine, bool vip);

    virtual void OnClickMachine(int index) = 0;

private:
    int pageCount() const { return (m_menu->childCount() + kColumnsPerPage - 1) / kColumnsPerPage; }
    int pageWidth() const { return static_cast<int>(m_list->viewSize().width); }
    int GetPage(float offset) const { return limitedPage(-(static_cast<int>(offset) / pageWidth())); }
    float CalculateMoveTo(int page) const { return static_cast<float>(-pageWidth() * limitedPage(page)); }
    engine::Node* addArrow(std::string_view picture, float x, int direction, bool zoom);
    void OnClickArrow(int direction) { MoveToPage(GetCurrentPage() + direction); }
    void RefreshArrow(int page);
    void SetMachineClickEnable(bool enable) { m_menu->setEnabled(enable); }

    CScrollView* m_list = nullptr;
    ScrollMenu* m_menu = nullptr;
    engine::Node* m_leftArrow = nullptr;
    engine::Node* m_rightArrow = nullptr;
    engine::Vec2 m_firstCell;
    float m_pitch = 0;
    float m_dragStart = 0;
};

// A tab that lists players in rows, a page at a time.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/deadline.h"
#include "popups/social/friend_cell.h"
#include "popups/social/friend_tab.h"
#include "ui/waiting.h"

namespace popups {

class FriendRows : public FriendTab {
public:
    static engine::Vec2 calcRowPosition(const engine::Node* container, const engine::Node* cell, int index);

    const std::vector<CFriendCell*>& rows() const { return m_rows; }

protected:
    static constexpr int kPageSize = 10;
    static constexpr float kRowHeight = 96;

    using Page = std::vector<struct_friend_info>;

    // A height of 0 keeps that of the box's picture. The tab's own steps ask for the next page and build the
    // rows of one that came.
    FriendRows(float height, engine::Callback<> requestList, engine::Callback<const Page&> refreshList);

    // Does nothing while a page is on its way, whose rows a second request from the same place would bring
    // again, or soon after an empty one.
    void requestNextPage();
    // The tab's reply to its page request hands the page over here, or tells of the failure.
    void storePage(CPacketData& reply);
    void pageFailed();
    // Adds the rows of a page and lays the list out.
    void append(const Page& page);
    // From the start, under the busy indicator until the first page is in.
    void reload();
    void removeCell(CFriendCell* cell);
    // Buttons line up leftwards from the row's right edge, or from `after`.
    static ui::Button* addRowButton(CFriendCell* cell, std::string_view picture, engine::TapHandler onTap,
                                    const ui::Button* after = nullptr);

    virtual void sendPageRequest() = 0;
    virtual struct_friend_info readEntry(CPacketData& reply) = 0;
    virtual void addButtons(CFriendCell* cell, const struct_friend_info& info) = 0;
    virtual void reportLoading(bool loading) = 0;
    // With the length of the whole list on the server: as its reply is stored, and once the page is shown.
    virtual void onPageStored(int /*total*/) {}
    virtual void onPageShown(int /*total*/) {}
    // After a page's rows are added and laid out; an empty page adds none.
    virtual void onRowsBuilt() {}

    engine::Node* m_box;

private:
    bool isRequestLocked() const { return m_lockedUntil.secondsLeft() > 0; }
    void setLoading(bool loading);
    // Every 0.2 s from a request: shows the page once its reply is in, and stops.
    void onDataRefreshCheckScheduler();
    void layOutRows();
    void scrollTo(float offset);

    std::vector<CFriendCell*> m_rows;
    struct Arrival {
        int total = 0;
        Page entries;
    };
    std::optional<Arrival> m_arrived;  // from the reply to the next check
    engine::Callback<> m_requestList;
    engine::Callback<const Page&> m_refreshList;
    core::Deadline m_lockedUntil;
    std::shared_ptr<ui::Wait> m_reloading;
};

}  // namespace popups

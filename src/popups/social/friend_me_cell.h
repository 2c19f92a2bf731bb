// One post on the friend-me board: a picture with a button.
#pragma once

#include <cstdint>
#include <string>

#include "engine/delegate.h"
#include "ui/button.h"
#include "ui/images.h"

class CFriendMeCell;
class CPacketData;

class FriendMeCellDelegate {
public:
    // Called for a press in either mode; the receiver tells what is meant from the cell's
    // GetBtnMode and isOwn.
    virtual void OnClickFriendMeCell(CFriendMeCell* cell) = 0;

protected:
    // Protected and not virtual, so a receiver can't be deleted through this interface.
    ~FriendMeCellDelegate() = default;
};

class CFriendMeCell : public engine::Sprite {
public:
    enum class BtnMode { Add = 1, Delete };

    struct s_friendMe {
        static s_friendMe read(CPacketData& reply);

        std::int64_t userIdx = 0;
        std::string photoUrl;
        int extraInt = 0;
        std::int64_t extraBigInt = 0;
        std::string extraText;
        std::string userName;
    };

    static engine::Ref<CFriendMeCell> create(const s_friendMe& post) {
        auto cell = engine::make<CFriendMeCell>();
        return cell->init(post) ? cell : nullptr;
    }

    // The card with its photo and button, showing `post`.
    bool init(const s_friendMe& post);

    void SetDelegate(FriendMeCellDelegate* delegate) { m_cellDelegate = delegate; }
    // Refers to the cell's own copy, which refreshData overwrites. Copy the post if it must
    // outlast that or the cell.
    const s_friendMe& GetData() const { return m_data; }
    std::int64_t GetUserIdx() const { return m_data.userIdx; }
    const std::string& GetUserName() const { return m_data.userName; }
    bool isOwn() const;
    void refreshData(const s_friendMe& post);
    // May differ from the mode last asked for: the player's own post gives Delete even after
    // SetBtnMode(BtnMode::Add).
    BtnMode GetBtnMode() const { return m_btnMode; }
    // The player's own post can only be deleted.
    void SetBtnMode(BtnMode mode);

private:
    void onClickAddDeleteBtn();

    s_friendMe m_data;
    engine::Delegate<FriendMeCellDelegate> m_cellDelegate;
    BtnMode m_btnMode = BtnMode::Add;
    // These three are null until init has made them, so refreshData and SetBtnMode can't be called
    // before it.
    engine::Sprite* m_box = nullptr;
    ui::Button* m_button = nullptr;
    CVMUrlImage* m_photo = nullptr;
};

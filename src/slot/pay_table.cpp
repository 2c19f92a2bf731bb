/*
 * Builds the pay-table screen from a title's page descriptions and the package's layout. The
 * container holds the background, the picture of the current page, a layer for unscaled amounts
 * and the buttons; turning a page replaces the picture and the amounts and leaves the rest.
 * Showing a page places its picture first, because the columns are then added to that picture or
 * to the layer over it. Every amount goes through setBet(), which asks the title's rules with the
 * price function given at creation.
 */
#include "slot/pay_table.h"

#include <algorithm>

#include "core/resource_manager.h"
#include "slot/slot_base.h"
#include "slot/title.h"
#include "ui/menu_buttons.h"
#include "ui/text.h"

using namespace engine;

namespace {

constexpr int kValueZ = 50;
constexpr int kButtonZ = 100;
constexpr int kPageTag = 5;
constexpr float kDecorationY = 89;

constexpr int kTopCount = 5;
constexpr float kLabelWidth = 300;
constexpr float kLineSpacing = 1.3f;
// A column with this much room stands under its symbol, not beside it, and so is centred.
constexpr float kWideColumn = 240;

// Null both for a title without pages and when init() fails, so callers have one case to check.
Ref<CPayTableBase> screenOf(const slot::Title& title, slot::Price price, int page) {
    if (!title.payPages) return nullptr;
    auto screen = make<CPayTableBase>(*title.payPages, ResourceManager::applyResourcePath(title.folder),
                                      std::move(price), page);
    return screen->init() ? screen : nullptr;
}

}  // namespace

// The price function holds the machine weakly: an open screen doesn't keep it alive, and once it
// is gone every price is 0. The line passed on has the id in its first cell and 0 in the other
// four.
Ref<CPayTableBase> CPayTableBase::create(const slot::Title& title, CSlotBase& machine) {
    const auto price = [weak = WeakRef<CSlotBase>(&machine)](int id, int count) {
        const std::array<int, kTopCount> line{id};
        return weak ? weak->getPayOut(line, count) : 0;
    };
    return screenOf(title, price, 0);
}

// With every price at 0, the rules that need a payout leave their rows blank, while fixed texts
// still show.
Ref<CPayTableBase> CPayTableBase::create(const slot::Title& title, int page) {
    Ref<CPayTableBase> screen = screenOf(
        title, [](int, int) { return Money{0}; }, page);
    if (screen) screen->removeChild(screen->GetBlockLayer());
    return screen;
}

// The screen keeps a reference to the pages, so they must outlive it. The layout is loaded from
// m_Folder, which therefore has to be declared, and so initialised, before m_Layout.
CPayTableBase::CPayTableBase(const slot::PayPages& pages, std::string folder, slot::Price price, int page)
    : m_Pages(pages),
      m_Folder(std::move(folder)),
      m_Layout(slot::Layout::load(m_Folder)),
      m_Price(std::move(price)),
      m_CurrentPage(pages.singlePage ? page : 1) {}

bool CPayTableBase::init() {
    OnPayTable();
    return true;
}

void CPayTableBase::OnPayTable() {
    m_Container = addChild(Node::create());
    if (m_Pages.hasBackground) {
        ui::addImage(m_Container, m_Folder + "/bg_paytable.png", m_Layout.box("payBack").origin())
            ->setAnchorPoint(kAnchorBottomLeft);
    }
    // The layer lies between the page picture at depth 0 and the buttons at 100, so the amounts
    // cover the page but not the buttons.
    m_ValueLayer = m_Container->addChild(Node::create(), kValueZ);
    addButtons();
    showPage();
    if (m_Pages.hasDecoration)
        ui::addImage(this, m_Folder + "/bg_deco.png", {winSize().width / 2, kDecorationY});
}

// A button whose picture gives none is left out. The return button is added before the check for a
// single page, so such a screen can still be closed.
void CPayTableBase::addButtons() {
    const auto add = [this](const Ref<CPopupButton>& button, const char* box,
                            void (CPayTableBase::*onTap)()) {
        if (!button) return;
        button->setName(box);
        button->setZoomOnTouchDown(false);
        button->addTargetWithAction(this, onTap);
        m_Container->addAt(button, m_Layout.box(box).center(), kButtonZ);
    };
    const auto arrow = [this](const std::string& name) {
        return CPopupButton::createWithList(m_Folder + '/' + name + ".plist", name + "_01.png",
                                            name + "_02.png");
    };
    add(CPopupButton::create(m_Folder + "/btn_return.png"), "payReturn", &CPayTableBase::OnPayTableClose);
    if (m_Pages.singlePage) return;

    const Ref<CPopupButton> left = arrow(m_Pages.mirroredLeftArrow ? "btn_right" : "btn_left");
    if (left && m_Pages.mirroredLeftArrow) left->setScaleX(-1);
    add(left, "payLeft", &CPayTableBase::OnLeftClick);
    add(arrow("btn_right"), "payRight", &CPayTableBase::OnRightClick);
}

// Amounts written in the picture go with it, but those on the value layer have to be removed
// separately. The page number must change before showPage(), which reads it.
void CPayTableBase::turnTo(int page) {
    ui::playClick();
    m_PagePicture->removeFromParent();
    m_ValueLayer->removeAllChildren();
    m_CurrentPage = page;
    showPage();
}

// With 3 pages, page 7 shows picture 1, yet its box and its columns are still looked up as page 7.
void CPayTableBase::showPage() {
    const bool exists = m_CurrentPage >= 1 && m_CurrentPage <= m_Pages.count;
    const std::string name = format("paytablepage_%02d", exists ? m_CurrentPage : 1);
    const auto picture =
        m_Pages.jpegPages ? CVMButton::createWithImage(m_Folder + '/' + name + ".jpg")
                          : CVMButton::createWithGroup(m_Folder, "paytablepage.plist", name + ".png", {}, {});

    const std::string ownBox = "payPage" + std::to_string(m_CurrentPage);
    const Vec2 corner = m_Layout.box(m_Layout.has(ownBox) ? ownBox : "payPage").origin();
    m_PagePicture = m_Container->addAt(picture, corner, 0, kPageTag);
    m_PagePicture->setScale(m_Pages.scale);
    // Both possible parents of a column start from the same corner, though the picture alone is
    // scaled.
    m_ValueLayer->setPosition(corner);
    setPayTableCalculate(m_CurrentPage);
}

void CPayTableBase::setPayTableCalculate(int page) {
    // Counts on through all groups of the page: if the first has two symbols and the second three,
    // they take rectangles 0 to 1 and 2 to 4. Reordering the groups thus moves their amounts.
    int column = 0;
    for (const slot::PayColumns& columns : m_Pages.columns) {
        if (columns.page != page) continue;
        for (const int symbol : columns.symbols)
            addColumn(columns, symbol, m_Layout.payColumn(page, column++));
    }
}

// First makes all the rows, since their spacing depends on how many have a text, then places them.
// By default a row is 1.3 times the font size high, within 17 to 40: size 20 gives 26, size 10
// gives 17.
void CPayTableBase::addColumn(const slot::PayColumns& look, int symbol, Rect room) {
    const Size box{kLabelWidth, look.boxHeight > 0 ? look.boxHeight
                                                   : std::clamp(look.fontSize * kLineSpacing, 17.f, 40.f)};
    Node* parent = look.onLayer ? m_ValueLayer : m_PagePicture;
    std::vector<CVMText*> rows;
    // Starts at 1 so that a column without any text doesn't divide by zero below. A blank row
    // above a written one counts.
    float written = 1;  // rows, down to the last with a text
    float widest = 0;
    for (int count = look.upFrom; count >= look.downTo; --count) {
        CVMText* row = rows.emplace_back(
            parent->addChild(CVMText::create(ui::kRoundedFont, look.fontSize, box, HAlign::Left,
                                             VAlign::Center, look.color.value_or(m_Pages.color))));
        row->SetInitText(setBet(symbol, count));
        if (!row->text().empty()) written = rows.size();
        widest = std::max(widest, row->label()->textSize().width);
    }

    float step = look.step;
    Vec2 corner{room.x, room.y + room.height};
    // For size 20 and three written rows, a height of 60 squeezes the step to 20 and fills the
    // room. A height of 100 leaves it at 26, and the 22 left over moves the rows down by 11.
    if (step == 0) {
        step = std::min(look.fontSize * kLineSpacing, room.height / written);
        corner.y -= (room.height - step * written) / 2;
        if (room.width >= kWideColumn) corner.x += std::max(0.f, room.width - widest) / 2;
    }
    // Positions are the middles of the rows: with a step of 20 they lie 10, 30 and 50 below the
    // corner. Half the label's width brings its left edge to the corner.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->setPosition(corner + Vec2{kLabelWidth / 2, -step * (i + 0.5f)});
    }
}

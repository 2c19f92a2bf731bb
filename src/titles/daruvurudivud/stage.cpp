/*
 * Builds the bonus wheel's stage and sets it going. init() stores the stake, then creates
 * everything at once: the doors and props move in over the first two seconds, while the results
 * and the choice to collect or double stay hidden. As the movement ends, initAnimation() fills in
 * the stake and starts the looping pictures; two seconds later OnClick() runs without a tap. The
 * sprites are kept as plain pointers to children of this node.
 */
#include "core/misc_func.h"
#include "popups/counter.h"
#include "titles/daruvurudivud/bonus.h"
#include "titles/daruvurudivud/marquee.h"

namespace daruvurudivud {

using namespace engine;

namespace {

// The choice and its countdown share the shade's depth, made after it and so drawn over it.
enum Depth {
    kDoors = 1,
    kStand,
    kWheel,
    kProps,
    kArrow,
    kResults,
    // Depths below this one are dimmed while the shade shows; the text box and the final win lie
    // above it and stay bright.
    kDark = 8,
    kChoice = kDark,
    kTextBox,
    kYouWon
};

constexpr Vec2 kCentre = slot::kScreen.center();
constexpr float kDoorSeconds = 2;
constexpr float kFirstSpinSeconds = 4;

Ref<CVMText> makeText() {
    return CVMText::create("font/Arial Rounded MT Bold.ttf", 28, {300, 40}, HAlign::Center, VAlign::Center,
                           kWhite);
}

}  // namespace

CWheelBonusGame::CWheelBonusGame(std::string packageFolder) : m_Folder(std::move(packageFolder)) {}

bool CWheelBonusGame::init(const slot::Layout& layout, Money stake) {
    m_Amount = stake;
    BuildStage(layout);
    BuildResults(layout);
    // Has to follow BuildResults(), which makes the shade: the two share a depth, so in the other
    // order the shade would cover the buttons.
    BuildChoice();
    scheduleOnce(&CWheelBonusGame::initAnimation, kDoorSeconds);
    scheduleOnce(&CWheelBonusGame::OnClick, kFirstSpinSeconds);
    return true;
}

std::string CWheelBonusGame::Picture(std::string_view name) const {
    return m_Folder + "/bonus/" + std::string(name);
}

// It arrives as the doors meet.
Sprite* CWheelBonusGame::AddSliding(std::string_view name, Vec2 place, Vec2 from, int z) {
    // `from` is an offset from the final place, not a point on the screen.
    Sprite* sprite = addAt(Sprite::create(Picture(name)), place + from, z);
    // One second of waiting and one of moving end at two seconds, just when initAnimation() is
    // due.
    sprite->runAction(sequence(delay(kDoorSeconds / 2), moveTo(kDoorSeconds / 2, place)));
    return sprite;
}

Sprite* CWheelBonusGame::AddHidden(std::string_view name, Vec2 place, int z) {
    Sprite* sprite = addAt(Sprite::create(Picture(name)), place, z);
    sprite->setVisible(false);
    return sprite;
}

void CWheelBonusGame::BuildStage(const slot::Layout& layout) {
    constexpr float kWidth = slot::kScreen.width;
    constexpr Vec2 kLeft{-kCentre.x, 0}, kRight{kCentre.x, 0}, kBelow{0, -slot::kScreen.height};
    // The doors start with their centres half a screen outside either edge. moveBy() takes a
    // distance, so where they stop depends on where they start: the left one ends at 725 -
    // kCentre.x. Change one and the other must follow.
    addAt(Sprite::create(Picture("door_01.png")), {-kCentre.x, kCentre.y}, kDoors)
        ->runAction(moveBy(kDoorSeconds, {725, 0}));
    addAt(Sprite::create(Picture("door_02.png")), {kWidth + kCentre.x, kCentre.y}, kDoors)
        ->runAction(moveBy(kDoorSeconds, {-715, 0}));
    m_SideLamps = {AddSliding("side_02.png", layout.box("leftLamp").center(), kLeft, kProps),
                   AddSliding("side_02.png", layout.box("rightLamp").center(), kRight, kProps)};

    const Rect wheel = layout.box("wheel");
    // Shares the doors' depth but is added after them, so it is drawn over the doors and behind
    // the stand.
    m_Light = AddSliding("light_01.png", wheel.center(), kBelow, kDoors);
    AddSliding("wheel_01.png", wheel.center(), kBelow, kStand);
    m_Wheel = AddSliding("wheel_02.png", wheel.center(), kBelow, kWheel);
    // Does not slide in with the wheel, so it stays hidden until initAnimation() shows it in
    // place.
    m_Arrow = AddHidden("arrow_1.png", {wheel.center().x, wheel.maxY() + 10}, kArrow);
    m_Host = AddSliding("man_01.png", layout.box("host").center(), kLeft, kProps);
    Sprite* board = AddSliding("special_board.png", layout.box("board").center(), kLeft, kProps);
    // A child of the board, so it travels with it; it is placed from the board's corner and stays
    // empty until initAnimation().
    m_StakeText = board->addAt(makeText(), {board->contentSize().width / 2, 38});
}

void CWheelBonusGame::BuildResults(const slot::Layout& layout) {
    m_Marker = AddHidden("wheel_03_01.png", {}, kResults);
    m_Sorry = AddHidden("sorry.png", layout.box("verdict").center(), kTextBox);
    m_TextBox = AddHidden("textbox.png", layout.box("verdict").center(), kTextBox);
    m_ValueText = m_TextBox->addAt(makeText(), {220, 140});
    m_AmountText = m_TextBox->addAt(makeText(), {160, 42});
    m_Dark = addChild(ColorLayer::create({kBlack, 150}, slot::kScreen), kDark);
    m_Dark->setVisible(false);

    m_YouWon = AddHidden("youwon.png", layout.box("youWon").center(), kYouWon);
    // Hangs on the picture, so showing or hiding m_YouWon takes the counter along.
    m_Counter =
        popups::addCounter(m_YouWon, "common/popup/bigWin/big_num", {m_YouWon->contentSize().width / 2, 80});
    m_Counter->setScale(0.8f);
}

void CWheelBonusGame::BuildChoice() {
    constexpr Vec2 kDigitPlace = kCentre + Vec2{150, -50};
    m_Choice = addChild(Node::create(), kChoice);
    m_Choice->setVisible(false);
    m_Choice->addAt(Sprite::create(Picture("collect.png")), kDigitPlace - Vec2{0, 15});
    m_Digit = m_Choice->addAt(Sprite::create(), kDigitPlace);
    Menu* menu = m_Choice->addChild(Menu::create());
    const auto addButton = [&](const std::string& name, float x, TapHandler onTap) {
        const auto button = CVMButton::createWithImage(Picture(name + "_01.png"), Picture(name + "_02.png"),
                                                       Picture(name + "_03.png"));
        button->setHandler(std::move(onTap));
        // Taking off half the button's size makes the offset refer to its middle: "collect" is
        // centred at kCentre + {40, -145} and "double" at kCentre + {260, -145}.
        return menu->addAt(button, kDigitPlace + Vec2{x, -95} - button->contentSize().center());
    };
    // A tap comes before the frame's actions: played among them, the buttons' timers count from the next
    // frame.
    m_CollectButton = addButton("collect", -110, [this] { runAction(call([this] { DoCollect(); })); });
    m_DoubleButton = addButton("double", 110, [this] { runAction(call([this] { DoDouble(); })); });
}

void CWheelBonusGame::initAnimation() {
    m_StakeText->SetText(CMiscFunc::MakePriceString(m_Amount));
    m_Arrow->setVisible(true);
    // Picture() adds only the folder, so it can take a stem here; cycle() appends the number and
    // ".png".
    for (Sprite* lamp : m_SideLamps) lamp->runAction(repeatForever(cycle(Picture("side_0"), {1, 2}, 0.2f)));
    m_Light->runAction(repeatForever(cycle(Picture("light_0"), {1, 2, 3}, 0.2f)));
    m_Host->runAction(repeatForever(cycle(Picture("man_0"), {1, 2}, 0.3f)));
}

}  // namespace daruvurudivud

/*
 * Builds the profile editor's controls and carries a player's edits to the server. The constructor
 * picks the guest or the social layout once, and the text boxes of both come from `addTextBox()`.
 * A tap on the close button starts the save: the words are checked, `edited()` gathers a changed
 * copy, and only the server's success writes that copy to `m_record`. `m_loading`,
 * `m_changeWhileLoading`, `m_dialog` and `m_photoDeleted` together decide which controls answer,
 * so `CheckConfirmButtonEnable()` has to run after a change to them.
 */
#include "popups/social/profile_edit.h"

#include "engine/message_box.h"
#include "popups/social/bad_words.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr const char* kBoxPicture = "common/common/edit_box.png";
constexpr const char* kBareBoxPicture = "common/common/empty.png";  // the line beneath marks the place
constexpr Color kMessageBlue{81, 93, 181};
constexpr int kMessageLength = 32;
// The boxes' tags, the message's the same in either layout.
constexpr int kMessageTag = 1;
constexpr int kNameTag = 2;
constexpr int kAgeTag = 3;
constexpr int kSpinnerZ = 1;  // over the panel's boxes
constexpr float kSpinnerTurnSeconds = 2;

// Any value but `kMale` gets the right-hand place, 0 included, so the tick's visibility has to be
// decided apart from its place.
Vec2 choicePosition(int sex) { return {sex == core::kMale ? 170.f : 365.f, 68}; }

// Character by character, because the filter pads a text of one particular length.
std::string allowedCharacters(std::string text) {
    std::erase_if(text, [](char c) { return CMiscFunc::CheckNameString({c}).empty(); });
    return text;
}

}  // namespace

// Only the text is lowered, so an entry in `kBadWords` has to be in lower case to match.
bool CProfileEditLayout::checkBadLang(const std::string& text) {
    const std::string lower = CMiscFunc::ToLower(text);
    return std::ranges::any_of(popups::kBadWords,
                               [&](const char* word) { return lower.find(word) != lower.npos; });
}

std::string CProfileEditLayout::picture(const char* name) {
    return format("common/popup/profile/edit/%s.png", name);
}

ui::Button* CProfileEditLayout::addButton(Node* parent, std::string_view picture, Vec2 at, TapHandler onTap) {
    return ui::addButton(parent, picture, at, std::move(onTap), {.priority = ui::kInnerPopupTouch});
}

CProfileEditLayout::CProfileEditLayout(CProfileInfo& record, CProfileEditDelegate* delegate)
    : m_record(record), m_delegate(delegate), m_guest(CUserInfo::sharedInstance()->m_IsSingleLogin) {
    m_panel =
        ui::addImage(this, m_guest ? picture("pop_editprofile_bg") : ui::kSmallPanel, ui::centerOf(this));
    m_closeButton = addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel, {25, 25}),
                              ui::clicking({this, &CProfileEditLayout::OnCloseBtnClick}));
    // The spinner and the close button come before the layouts: the guest's photo controls end in
    // `UpdatePhoto()`, which calls `SetLoadingAction()` and uses both.
    m_spinner = ui::addImage(m_panel, ui::kSpinner, ui::centerOf(m_panel), kSpinnerZ);
    if (m_guest) {
        buildGuestLayout();
    } else {
        buildSocialLayout();
    }
    m_messageBox->setPlaceholderColor(kMessageBlue);
    m_messageBox->setText(record.message);
    SetLoadingAction(false);
}

CProfileEditLayout::~CProfileEditLayout() { logInfo("~CProfileEditLayout()"); }

void CProfileEditLayout::buildSocialLayout() {
    ui::addImage(m_panel, picture("pop(s)_title_editmessage"), ui::topOf(m_panel, 50));
    ui::addImage(m_panel, picture("pop(s)_line_editmessage"), ui::centerOf(m_panel, {0, -20}));
    constexpr Size kSize{465, 170};
    // `addTextBox()` takes a lower left corner and adds half the size again, so taking that half
    // off here centres the box on the panel.
    m_messageBox = addTextBox(ui::centerOf(m_panel) - kSize.center(), kSize, kBareBoxPicture,
                              "Enter Message!", kMessageLength, kMessageTag);
    m_messageBox->setFont(ui::kBoldFont, 30);
}

void CProfileEditLayout::buildGuestLayout() {
    // The lower edge of the name and age boxes, 320 below the panel's top. At 50 high, their
    // middles lie 295 below it.
    const float row = m_panel->contentSize().height - 320;
    m_nameBox = addTextBox({47, row}, {240, 50}, kBoxPicture, "Enter Name!", 16, kNameTag);
    m_nameBox->setText(m_record.nickName);
    m_ageBox = addTextBox({305, row}, {125, 50}, kBoxPicture, "Enter Age!", 3, kAgeTag);
    m_ageBox->setMode(EditBox::Mode::Digits);
    // Replaces the handler from `addTextBox()`, so the age goes through the number filter instead
    // of the name filter.
    m_ageBox->onChanged = [this](const std::string& text) {
        m_ageBox->setText(CMiscFunc::CheckNumberString(text));
    };
    // An age of 0 leaves the placeholder showing. `edited()` reads the empty box as 0 again, so an
    // untouched box is no change.
    if (m_record.age > 0) m_ageBox->setText(std::to_string(m_record.age));
    // By its lower left corner, under the panel's MESSAGE: centred there it would hang off the panel's left.
    m_messageBox =
        addTextBox({47, 119}, {385, 50}, kBoxPicture, "Enter Message!", kMessageLength, kMessageTag);
    m_messageBox->setFontColor(kMessageBlue);

    m_tick = ui::addImage(m_panel, picture("icon_check"), {});
    for (const int sex : {core::kMale, core::kFemale}) {
        m_controls.push_back(ui::addButton(m_panel, "", choicePosition(sex),
                                           [this, sex] { OnChangeCheckBox(sex); },
                                           {.size = {34, 34}, .priority = ui::kInnerPopupTouch, .tag = sex}));
        m_controls.back()->setName(sex == core::kMale ? "male" : "female");
    }
    // Needs `m_tick`, made above. A record without a sex starts with neither choice ticked.
    OnChangeCheckBox(m_record.gender);
    addPhotoControls();
}

EditBox* CProfileEditLayout::addTextBox(Vec2 at, Size size, const char* background, const char* placeholder,
                                        int maxLength, int tag) {
    // The box is placed by its middle: a corner of {47, 119} and a size of {385, 50} give {239.5,
    // 144}.
    EditBox* box = m_panel->addAt(EditBox::create(size, background), at + size.center());
    box->setTag(tag);
    box->setFont(ui::kPlainFont, 22);
    box->setPlaceholder(placeholder);
    box->setMaxLength(maxLength);
    box->setTouchPriority(ui::kInnerPopupTouch);
    box->onChanged = [box](const std::string& text) { box->setText(allowedCharacters(text)); };
    m_controls.push_back(box);
    return box;
}

void CProfileEditLayout::OnChangeCheckBox(int sex) {
    m_sex = sex;
    CheckEditLayoutSex();
}

void CProfileEditLayout::CheckEditLayoutSex() {
    // Hidden when no sex is chosen, since `choicePosition()` would put it on the female choice.
    m_tick->setVisible(m_sex == core::kMale || m_sex == core::kFemale);
    m_tick->setPosition(choicePosition(m_sex));
}

void CProfileEditLayout::SetLoadingAction(bool on) {
    m_loading = on;
    // Cleared on every call, so a deletion has to set it after starting the spinner, then refresh
    // the buttons.
    m_changeWhileLoading = false;
    m_spinner->stopAllActions();
    CMiscFunc::SetLoadingAction(m_spinner, on, kSpinnerTurnSeconds);
    CheckConfirmButtonEnable();
}

void CProfileEditLayout::CheckConfirmButtonEnable() {
    // A Facebook player's close button rests too while the message is saved: the record takes the edits only
    // with the server's yes, so a second tap would send them again.
    m_closeButton->setEnabled(!m_loading);
    for (ControlButton* control : m_controls) control->setEnabled(!m_dialog);
    // Null in the social layout. During an upload only `m_loading` is set and the button rests;
    // during a deletion both flags are set and it answers.
    if (m_changeButton) m_changeButton->setEnabled(!m_dialog && (!m_loading || m_changeWhileLoading));
    CheckDeleteButton();
}

void CProfileEditLayout::CheckDeleteButton() {
    if (!m_deleteButton) return;
    m_deleteButton->setEnabled(!m_loading && !m_dialog && !m_photoDeleted);
    // Dimmed only after a deletion was asked for. Under a dialog or the spinner alone the button
    // is off at full strength.
    m_deleteButton->setOpacity(m_photoDeleted ? 120 : 255);
}

void CProfileEditLayout::OnCloseBtnClick() {
    // The name box exists only for a guest, hence the test before it. A refused name ends the
    // check, so the message is looked at on the next tap.
    if ((m_guest && refusesWords(m_nameBox)) || refusesWords(m_messageBox)) return;
    const CProfileInfo changed = edited();
    // Nothing changed: closes without a request and leaves `m_ProfileEdited` unset, so the popup
    // does not fetch the profile again.
    if (!CheckUpdateProfileData(changed)) return Close();

    net::ProfileUpdate update{.message = changed.message};
    if (m_guest) update = {changed.nickName, changed.message, {}, changed.age, changed.gender};
    SetLoadingAction(true);
    ui::network().UpdateUserProfileInfo(update,
                                        {this, [this, changed] { OnUpdateUserProfileSuccess(changed); },
                                         &CProfileEditLayout::OnUpdateUserProfileFail});
}

void CProfileEditLayout::OnUpdateUserProfileSuccess(const CProfileInfo& changed) {
    // `m_record` refers to the popup's own record. It has to be written before closing, because
    // `OnEditClose()` takes the player's name from it.
    m_record = changed;
    UpdateClose();
}

void CProfileEditLayout::UpdateClose() {
    // Set before `Close()`, as `OnEditClose()` reads and clears the flag within that call.
    CUserInfo::sharedInstance()->m_ProfileEdited = true;
    Close();
}

void CProfileEditLayout::OnUpdateUserProfileFail() {
    core::post("USER_POPUP_DISCONNECTION");
    Close();
}

bool CProfileEditLayout::refusesWords(EditBox* box) {
    if (!checkBadLang(box->text())) return false;
    MessageBox::show("Inappropriate words are not allowed. Please enter again.", "");
    box->setText("");
    return true;
}

CProfileInfo CProfileEditLayout::edited() const {
    // Starts from the whole record, so whatever the layout does not edit keeps its value and
    // compares equal later.
    CProfileInfo changed = m_record;
    changed.message = m_messageBox->text();
    if (!m_guest) return changed;
    changed.nickName = m_nameBox->text();
    // An empty box gives 0. Three digits reach 999 at most, just under the limit at which a
    // received age is dropped.
    changed.age = std::atoi(m_ageBox->text().c_str());
    changed.gender = m_sex;
    return changed;
}

bool CProfileEditLayout::CheckUpdateProfileData(const CProfileInfo& edited) const {
    // A photo is uploaded apart from the other edits and `edited()` does not carry its address.
    // Comparing it here lets a new photo alone cause an update, and with it a fresh profile in the
    // popup.
    const bool newPhoto = m_guest && !s_ImageUrl.empty() && s_ImageUrl != m_record.photoUrl;
    return newPhoto || edited.message != m_record.message || edited.nickName != m_record.nickName ||
           edited.age != m_record.age || edited.gender != m_record.gender;
}

void CProfileEditLayout::Close() {
    // The delegate is taken out first, so a second call finds none. `OnEditClose()` removes this
    // layer from the popup, so nothing may touch its members afterwards.
    std::exchange(m_delegate, nullptr).call(&CProfileEditDelegate::OnEditClose);
}

/*
 * Loads a machine through several timers that run side by side. LoadTexture requests one picture
 * at a time, LoadingCallBack counts those that arrive, and CheckMemory purges memory, while the
 * entrance waits for the server. After the last picture OnTimer polls until everything is ready
 * and builds the scene. A separate timer ends the wait by setting m_hasFailed, and both outcomes
 * go through leaveFor.
 */
#include "app/loading/loading_game.h"

#include "app/lobby/lobby_scene.h"
#include "app/scenes.h"
#include "engine/particles.h"
#include "ui/ui.h"
#include "videopoker/rules/ranking.h"

using namespace engine;

namespace {

constexpr int kBackdropZ = -1;
constexpr int kPictureZ = 2;  // over the bursts of each texture loaded
constexpr float kBarScale = 0.7f;
constexpr float kBarHeight = 90;  // from the bottom of the window
constexpr float kPatience = 25;
constexpr float kPollInterval = 0.5f;
constexpr float kTextureInterval = 0.05f;

}  // namespace

Ref<Scene> LoadingGame::scene(int gameType) {
    // Set before the layer is made, because addPictures places everything by the window's size.
    // backToLobby changes it back.
    Director::instance().setDesignResolution(CMiscFunc::GetResolution(), ResolutionPolicy::ExactFit);
    return Scene::create(createWithGameIdx(gameType));
}

Ref<LoadingGame> LoadingGame::createWithGameIdx(int gameType) {
    auto layer = make<LoadingGame>();
    layer->initWithGameIdx(gameType);
    return layer;
}

bool LoadingGame::initWithGameIdx(int gameType) {
    m_gameType = gameType;
    // Comes first: the pictures, the room request and the preload list all belong to the entrance.
    m_entrance =
        poker::isGameType(gameType) ? app::videoPokerEntrance(gameType) : app::slotEntrance(gameType);
    addPictures();
    m_entrance->requestRoom();
    ui::observe(this, "USER_NETWORK_RELOGIN", &LoadingGame::OnLoginEvent);
    LoadTexture();
    // With the further second in CheckMemory, m_isReady comes about 2.5 s after the start at the
    // earliest, however fast the pictures load.
    scheduleOnce(&LoadingGame::CheckMemory, 1.5f);
    scheduleOnce(&LoadingGame::loadFailed, kPatience);
    return true;
}

void LoadingGame::addPictures() {
    ui::addImage(this, "common/loading/gameloading/bg.jpg", winSize().center(), kBackdropZ);
    m_grayPicture = ui::addImage(this, m_entrance->grayPicture, winSize().center(), kPictureZ);
    m_grayPicture->setScale(m_entrance->pictureScale);
    // A child of the gray picture, so it takes on that picture's scale and covers it exactly as it
    // fills.
    m_colorPicture = m_grayPicture->addAt(
        ProgressTimer::create(Sprite::create(m_entrance->colorPicture), ProgressTimer::Type::Bar),
        ui::centerOf(m_grayPicture));
    m_colorPicture->setMidpoint({0, 0});
    m_colorPicture->setBarChangeRate({0, 1});

    // The loading screen's bar, filling as the picture does.
    Sprite* well = ui::addImage(this, "common/loading/loadingbar_back.png", {winSize().width / 2, kBarHeight},
                                kPictureZ);
    well->setScale(kBarScale);
    m_bar = well->addAt(
        ProgressTimer::create(Sprite::create("common/loading/loadingbar.png"), ProgressTimer::Type::Bar),
        ui::centerOf(well));
    m_bar->setMidpoint(kAnchorLeft);
    // With nothing to preload, LoadingCallBack never runs to fill the bar, so it starts full.
    // OnTimer is then started only by loadFailed.
    m_bar->setPercentage(m_entrance->preload.empty() ? 100 : 0);
}

void LoadingGame::LoadTexture() {
    // Ends the chain of calls. Ten pictures are requested over about 0.45 s, the first at once,
    // without waiting for earlier ones to arrive.
    if (m_requested == m_entrance->preload.size()) return;
    TextureCache::instance().loadAsync(m_entrance->preload[m_requested++], nullptr,
                                       guarded(this, &LoadingGame::LoadingCallBack));
    scheduleOnce(&LoadingGame::LoadTexture, kTextureInterval);
}

void LoadingGame::LoadingCallBack() {
    const std::size_t count = m_entrance->preload.size();
    logInfo("loaded %zu / %zu", m_loaded, count);
    // Counts this picture as well: the first of four gives 25.
    m_colorPicture->setPercentage(100.0f * ++m_loaded / count);
    m_bar->setPercentage(m_colorPicture->percentage());

    ParticleConfig burst = ParticleConfig::explosion();
    burst.removeWhenDone = true;
    addAt(ParticleSystem::create("common/common/glow_sprite.png", burst), winSize().center() + Vec2{0, 30})
        ->setScale(0.2f);
    // Only the last arrival goes on to start the pulse and the poll.
    if (m_loaded < count) return;

    const float size = m_grayPicture->scale();
    m_grayPicture->runAction(
        repeatForever(sequence(scaleTo(0.1f, size * 1.05f), scaleTo(0.1f, size), delay(0.5f))));
    schedule(&LoadingGame::OnTimer, kPollInterval);
}

void LoadingGame::CheckMemory() {
    CMiscFunc::PurgeMemoryLite();
    scheduleOnce(&LoadingGame::CheckMemoryComplete, 1);
}

void LoadingGame::CheckMemoryComplete() { m_isReady = true; }

void LoadingGame::loadFailed() {
    m_hasFailed = true;
    // The poll may not have started, if pictures are still outstanding. The next tick then sees
    // the flag and leaves.
    schedule(&LoadingGame::OnTimer, kPollInterval);
}

void LoadingGame::OnTimer() {
    // Tested first, so an admission that arrives after the time limit no longer opens the machine.
    if (m_hasFailed) return backToLobby();
    // Nothing is lost by returning: the same questions are asked again at the next tick. makeScene
    // may only be called once admitted.
    if (!m_entrance->isAdmitted() || !m_isReady || Director::instance().isChangingScene()) return;

    Ref<Scene> machine = m_entrance->makeScene();
    if (!machine) return backToLobby();
    // Published only when the scene could be built, and before leaveFor, which lets go of the
    // entrance.
    if (!CUserInfo::sharedInstance()->m_IsSingleLogin)
        CIOSModule::OnFBOpenGraphPlay(m_entrance->storyId, m_entrance->storyName);
    leaveFor(std::move(machine));
    CMiscFunc::PurgeMemoryLite();
}

void LoadingGame::backToLobby() {
    CommonUtils::setDesignResolution();
    leaveFor(LobbySceneNew::scene(false));
}

void LoadingGame::leaveFor(Ref<Scene> next) {
    // Observers and timers go before the entrance does, since OnLoginEvent and OnTimer both use
    // m_entrance without checking it.
    NotificationCenter::instance().removeAllObservers(this);
    unscheduleAll();
    m_entrance = nullptr;  // drops a late reply
    app::fadeToScene(std::move(next));
}

#pragma once
// A stand-in home screen: the catalog's songs in a scrolling list, each opening the game screen
// for its song when a life can be spent. Lives with its screen. The real home screen, with the
// menu bar, song unlocks and the daily reward, replaces it.

#include "platform/scenestack/SceneController.h"
#include "tilegame/model/SongDataModel.h"

#include <vector>

namespace Velto::Platform {
class Engine;
class GameObject;
class Label;
class ScrollList;
} // namespace Velto::Platform

namespace Velto::Pellora {

class HomeSongList final : public Platform::SceneController {
public:
    static void BuildScene(Platform::Engine& engine, Platform::GameObject& root);

    Platform::Handle<Platform::ScrollList> list;
    Platform::Handle<Platform::Label> lbWallet;
    std::vector<SongDataModel> songs;

    void OnShown() override;
    void OnKeyBack() override;
    // The song of that row: the current level becomes it and the game screen opens.
    void Play(int index);

    const char* TypeName() const override { return "HomeSongList"; }
};

} // namespace Velto::Pellora

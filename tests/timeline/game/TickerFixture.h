#pragma once
// The hub's song ticker as its tests build it: six rows 40 units high seen through a 200x40 view,
// scrolled by an AutoScroll on the same root, left for the test to set going.

#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Widgets.h"
#include "timeline/game/AutoScroll.h"

namespace Velto::Testing {

struct Ticker {
    Platform::ScrollList& list;
    ::AutoScroll& scroll;
};

inline Ticker MakeTicker(Platform::GameObject& root)
{
    Platform::ScrollList& list = Platform::Ui::CreateScrollList(root, "Ticker", { 200, 40 }, 40);
    list.Setup(
        [](Platform::GameObject& parent) -> Platform::GameObject& {
            return Platform::Ui::CreateLabel(parent, "Row", "", 20, Platform::Color::White()).GetGameObject();
        },
        [](Platform::GameObject&, int) {});
    list.SetCount(6);
    ::AutoScroll& scroll = root.AddComponent<::AutoScroll>();
    scroll.scrollView = &list;
    return { list, scroll };
}

} // namespace Velto::Testing

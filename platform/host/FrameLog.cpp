/*
 * Times each frame between two engine hooks and writes one line of text for it. The early hook
 * stamps frameStart, and the render hook subtracts that from the present time. Both lambdas
 * capture this, so the object must not move and has to take its hooks off before it dies.
 */
#include "platform/host/FrameLog.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scenestack/SceneStack.h"

namespace Velto::Platform {

FrameLog::FrameLog(Engine& engine, const std::filesystem::path& file) : engine(engine), out(std::fopen(file.c_str(), "w"))
{
    if (!out)
        Log::Error("Cannot write the frame log " + file.string());
    startHook = engine.AddFrameHook(FramePhase::Early, [this] { frameStart = std::chrono::steady_clock::now(); });
    endHook = engine.AddFrameHook(FramePhase::Render, [this] { OnFrameDrawn(); });
}

FrameLog::~FrameLog()
{
    // The hooks go before the file closes, so no later frame can write through them.
    engine.RemoveFrameHook(startHook);
    engine.RemoveFrameHook(endHook);
    if (out)
        std::fclose(out);
}

FrameLog& FrameLog::Attach(Engine& engine, const std::filesystem::path& file) { return engine.SetService(std::make_unique<FrameLog>(engine, file)); }

void FrameLog::OnFrameDrawn()
{
    // A frame that changed nothing on screen was not drawn (Renderer::SetDrawOnlyChanges).
    if (const Renderer* renderer = engine.GetService<Renderer>(); !out || (renderer && !renderer->DrewLastFrame()))
        return;
    const auto now = std::chrono::steady_clock::now();
    const double drawnAt = std::chrono::duration<double>(now.time_since_epoch()).count();
    // A frame begun at 12.000 s and drawn by 12.0045 s is written as 12.004500 and 4.500.
    const double workMs = std::chrono::duration<double, std::milli>(now - frameStart).count();
    const SceneStack* stack = SceneStack::Find(engine);
    // A stack with no current screen counts as no stack: the scene's name is written.
    const std::string& shown = stack && !stack->CurrentScreen().empty() ? stack->CurrentScreen() : engine.ActiveSceneName();
    // Flushed at once, so a script can follow the frames while the game runs.
    std::fprintf(out, "%lld %.6f %.3f %s\n", static_cast<long long>(engine.GetTime().frameCount), drawnAt, workMs, shown.c_str());
    std::fflush(out);
}

} // namespace Velto::Platform

#pragma once
// SDL's video, audio and event subsystems for as long as this object lives. SDL counts
// its initialisations, so a harness per test starts and stops them cleanly. Headless picks
// SDL's dummy drivers (no display or sound card needed); it must be decided before the first
// session of the process starts the subsystems, as SDL reads the drivers only then.

namespace Velto::Platform {

enum class Display { Window, Headless };

class SdlSession {
public:
    explicit SdlSession(Display display);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool VideoReady() const { return video; }
    bool AudioReady() const { return audio; }

private:
    bool video { false };
    bool audio { false };
};

} // namespace Velto::Platform

#pragma once
// A reference to a pooled note that goes stale when the note goes back to its pool and shows
// another tile (see platform/engine/PooledRef.h).

#include "platform/engine/PooledRef.h"

namespace Velto::Pellora {

template<typename T>
using NoteRef = Platform::PooledRef<T>;

} // namespace Velto::Pellora

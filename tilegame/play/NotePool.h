#pragma once
// A first-in first-out queue of pooled notes that allocates only when it has to grow, so
// returning and taking notes during play costs no allocation. The controller owns the pools;
// the notes in them are its own children and live as long as it does.

#include <cstddef>
#include <vector>

namespace Velto::Pellora {

template<typename T>
class NotePool {
public:
    explicit NotePool(std::size_t capacity = 16) : ring(capacity ? capacity : 1) {}

    bool Empty() const { return count == 0; }
    std::size_t Count() const { return count; }

    void Push(T* note)
    {
        if (count == ring.size())
            Grow();
        ring[(head + count) % ring.size()] = note;
        ++count;
    }
    // Null when empty.
    T* Take()
    {
        if (count == 0)
            return nullptr;
        T* note = ring[head];
        head = (head + 1) % ring.size();
        --count;
        return note;
    }

private:
    void Grow()
    {
        std::vector<T*> bigger(ring.size() * 2);
        for (std::size_t i = 0; i < count; ++i)
            bigger[i] = ring[(head + i) % ring.size()];
        ring.swap(bigger);
        head = 0;
    }

    std::vector<T*> ring;
    std::size_t head { 0 };
    std::size_t count { 0 };
};

} // namespace Velto::Pellora

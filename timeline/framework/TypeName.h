#pragma once
// The simple name of a type ("Pool" for Ovo::Pool, "Data" for OfflineRewards::Data), without
// namespaces or enclosing classes. Data assets, singleton objects and record files are named
// after it, so renaming a class renames its asset and its file: keep that in mind.

#include <string>
#include <string_view>

namespace Ovo {

namespace Detail {
template<typename T>
constexpr std::string_view QualifiedTypeName()
{
    // g++ and clang both spell the argument as "[with T = Ovo::Pool; ...]" or "[T = Ovo::Pool]".
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t start = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

constexpr std::string_view LastNameOf(std::string_view qualified)
{
    // Template arguments may hold "::" too, so the last separator outside angle brackets counts.
    int depth = 0;
    std::size_t begin = 0;
    std::size_t end = qualified.size();
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        const char c = qualified[i];
        if (c == '<') {
            if (depth++ == 0)
                end = i;
        } else if (c == '>') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') {
            begin = i + 2;
            end = qualified.size();
            ++i;
        }
    }
    return qualified.substr(begin, end - begin);
}
} // namespace Detail

template<typename T>
constexpr std::string_view SimpleTypeName()
{
    return Detail::LastNameOf(Detail::QualifiedTypeName<T>());
}

} // namespace Ovo

#pragma once
// A hardware family of one of the four kinds, or none (monostate), as the look-ups by radio
// address give it.
#include <memory>
#include <type_traits>
#include <variant>

class clsFamilleConcentrateur;
class clsFamilleModFinaux;
class clsFamilleRepeteur;
class clsFamilleNodarra;

using FamilleHardwareRef =
    std::variant<std::monostate, std::shared_ptr<clsFamilleConcentrateur>,
                 std::shared_ptr<clsFamilleModFinaux>, std::shared_ptr<clsFamilleRepeteur>,
                 std::shared_ptr<clsFamilleNodarra>>;

// True when the reference holds no family.
inline bool IsNothing(const FamilleHardwareRef& family)
{
    return std::visit(
        [](const auto& f) -> bool {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, std::monostate>)
                return true;
            else
                return f == nullptr;
        },
        family);
}

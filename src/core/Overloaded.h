// One visitor made of several lambdas, one per kind of a variant: std::visit(Overloaded{...}, value).
#pragma once

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Deduced from the lambdas; C++20 deduces an aggregate's arguments by itself, but not every compiler yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

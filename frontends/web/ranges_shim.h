// The range algorithms the reader uses, for emscripten's libc++ 14, which has
// the rest of C++20 but not these. The browser build includes this header
// before every source; each one forwards to the classic algorithm, projection
// and comparison as std::ranges has them, and is constexpr as they are (a table
// may be checked by one at compile time).
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

namespace std::ranges {

template <class R, class T, class Proj = std::identity>
constexpr auto find(R&& r, const T& value, Proj proj = {}) {
  return std::find_if(std::begin(r), std::end(r), [&](const auto& e) { return std::invoke(proj, e) == value; });
}

template <class In, class Out>
struct in_out_result {
  In in;
  Out out;
};

template <class R, class Out>
constexpr auto copy(R&& r, Out out) {
  auto last = std::copy(std::begin(r), std::end(r), out);
  return in_out_result<decltype(std::end(r)), Out>{std::end(r), last};
}

template <class R, class Out, class F>
constexpr auto transform(R&& r, Out out, F f) {
  auto last = std::transform(std::begin(r), std::end(r), out, f);
  return in_out_result<decltype(std::end(r)), Out>{std::end(r), last};
}

template <class R, class Comp = std::ranges::less>
constexpr void sort(R&& r, Comp comp = {}) {
  std::sort(std::begin(r), std::end(r), comp);
}

template <class R, class Comp = std::ranges::less, class Proj = std::identity>
constexpr auto min_element(R&& r, Comp comp = {}, Proj proj = {}) {
  return std::min_element(std::begin(r), std::end(r),
                          [&](const auto& a, const auto& b) { return comp(std::invoke(proj, a), std::invoke(proj, b)); });
}

template <class R, class T, class Comp = std::ranges::less, class Proj = std::identity>
constexpr auto lower_bound(R&& r, const T& value, Comp comp = {}, Proj proj = {}) {
  return std::lower_bound(std::begin(r), std::end(r), value,
                          [&](const auto& e, const T& v) { return comp(std::invoke(proj, e), v); });
}

template <class R1, class R2, class Pred = std::ranges::equal_to>
constexpr bool equal(R1&& a, R2&& b, Pred pred = {}) {
  return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), pred);
}

template <class R, class Pred>
constexpr bool all_of(R&& r, Pred pred) {
  return std::all_of(std::begin(r), std::end(r), pred);
}

}  // namespace std::ranges

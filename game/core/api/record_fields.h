#pragma once

#include <tuple>
#include <type_traits>

namespace Ostrik::API
{

// One JSON member of a backend record or request body: its key and the field that holds it.
template <typename Record, typename Member>
struct Field
{
    const char* key;
    Member Record::*member;
};

template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

// A record that lists its JSON members once, in protocol order, as `static constexpr std::tuple Fields`.
template <typename T>
concept DescribedRecord = requires
{
    std::tuple_size<std::remove_const_t<decltype(T::Fields)>>::value;
};

// Calls `visit(key, field)` for each listed member of `record`, in order.
template <typename T, typename Visit>
requires DescribedRecord<std::remove_const_t<T>>
void ForEachField(T& record, Visit&& visit)
{
    std::apply([&](const auto&... field) { (visit(field.key, record.*field.member), ...); },
               std::remove_const_t<T>::Fields);
}

}  // namespace Ostrik::API

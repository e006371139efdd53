#pragma once
// One item of the global state: a private value behind a get (Name()) and a set (Name = value).
// Setting an object reference drops the reference held before.
#include <utility>

template <typename T> class GlobalProperty
{
public:
    GlobalProperty() = default;
    explicit GlobalProperty(T initial) : m_value(std::move(initial)) {}
    GlobalProperty(const GlobalProperty&) = delete;
    GlobalProperty& operator=(const GlobalProperty&) = delete;

    const T& operator()() const { return m_value; }
    operator const T&() const { return m_value; }
    GlobalProperty& operator=(T value)
    {
        m_value = std::move(value);
        return *this;
    }

private:
    T m_value{};
};

// An item with a set property only: what is set is held (an object stays referenced) and nothing
// reads it back.
template <typename T> class SetOnlyProperty
{
public:
    SetOnlyProperty() = default;
    SetOnlyProperty(const SetOnlyProperty&) = delete;
    SetOnlyProperty& operator=(const SetOnlyProperty&) = delete;

    SetOnlyProperty& operator=(T value)
    {
        m_value = std::move(value);
        return *this;
    }

private:
    T m_value{};
};

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Takes fixed-size fields off the front of a fuzz input; a field the input is
// too short for reads as zeros. What is left is the text or packet to parse.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    template <typename T> T Take()
    {
        T value{};
        const size_t count = m_size < sizeof(T) ? m_size : sizeof(T);
        std::memcpy(&value, m_data, count);
        m_data += count;
        m_size -= count;
        return value;
    }

    // The rest as a zero-terminated text (cut at an embedded zero by its readers).
    std::string RestAsText() const
    {
        return std::string(reinterpret_cast<const char*>(m_data), m_size);
    }

    const uint8_t* Rest() const { return m_data; }
    size_t RestSize() const { return m_size; }

private:
    const uint8_t* m_data;
    size_t m_size;
};

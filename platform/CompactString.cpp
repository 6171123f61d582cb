#include "CompactString.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

CCompactString& CCompactString::operator=(const CCompactString& other)
{
    if (this != &other)
        *this = other.View();
    return *this;
}

CCompactString& CCompactString::operator=(CCompactString&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pBlock = other.m_pBlock;
        other.m_pBlock = nullptr;
    }
    return *this;
}

CCompactString& CCompactString::operator=(std::u16string_view strValue)
{
    // Build first, so that assigning a view of this string's own block stays valid.
    CCompactString strNew(strValue);
    return *this = std::move(strNew);
}

char16_t* CCompactString::Allocate(size_t nLength)
{
    if (nLength > UINT32_MAX)
        throw std::length_error("CCompactString: text too long");
    void* pMemory = std::malloc(sizeof(CBlock) + nLength * sizeof(char16_t));
    if (!pMemory)
        throw std::bad_alloc();
    m_pBlock = static_cast<CBlock*>(pMemory);
    m_pBlock->nLength = static_cast<uint32_t>(nLength);
    return reinterpret_cast<char16_t*>(m_pBlock + 1);
}

void CCompactString::Assign(std::u16string_view strValue)
{
    if (strValue.empty())
        return;
    std::memcpy(Allocate(strValue.size()), strValue.data(), strValue.size() * sizeof(char16_t));
}

void CCompactString::Release() noexcept
{
    std::free(m_pBlock);
    m_pBlock = nullptr;
}

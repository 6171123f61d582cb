/*
 * Makes, shares and frees the counted texts behind the one-pointer string. Assign overwrites
 * m_pWord without releasing it, so it is only for a handle that holds nothing yet; assigning a
 * view goes through a new string and a move. Share and Unshare read the kPacked bit to choose
 * between a text's own count and its chunk's.
 */
#include "platform/CompactString.h"

#include "platform/CompactStringArena.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

CCompactString& CCompactString::operator=(const CCompactString& other) noexcept
{
    // Read and counted before Release, which clears m_pWord: in a self-assignment that is other's
    // pointer too, and its text has to survive.
    CWord* pWord = other.m_pWord;
    other.AddReference();
    Release();
    m_pWord = pWord;
    return *this;
}

CCompactString& CCompactString::operator=(CCompactString&& other) noexcept
{
    if (this != &other) {
        Release();
        m_pWord = other.m_pWord;
        other.m_pWord = nullptr;
    }
    return *this;
}

CCompactString& CCompactString::operator=(std::u16string_view strValue)
{
    // Build first, so that assigning a view of this string's own text stays valid.
    CCompactString strNew(strValue);
    return *this = std::move(strNew);
}

CCompactString::CWord* CCompactString::NewHeapText(size_t nLength)
{
    if (nLength > UINT32_MAX)
        throw std::length_error("CCompactString: text too long");
    void* pMemory = std::malloc(sizeof(CHeapText) + nLength * sizeof(char16_t));
    if (!pMemory)
        throw std::bad_alloc();
    // The count starts at 1, for the handle that takes the pointer without calling AddReference.
    return &(new (pMemory) CHeapText{static_cast<uint32_t>(nLength), {1}})->nReferences;
}

void CCompactString::Assign(std::u16string_view strValue)
{
    if (strValue.empty())
        return;
    m_pWord = NewHeapText(strValue.size());
    std::memcpy(Characters(m_pWord), strValue.data(), strValue.size() * sizeof(char16_t));
}

void CCompactString::Share(CWord* pWord) noexcept
{
    if (pWord->load(std::memory_order_relaxed) & kPacked)
        CCompactStringArena::ShareChunkOf(pWord);
    else
        pWord->fetch_add(1, std::memory_order_relaxed);
}

void CCompactString::Unshare(CWord* pWord) noexcept
{
    if (pWord->load(std::memory_order_relaxed) & kPacked) {
        // Here the last handle frees the text; acq_rel makes the other handles' earlier reads
        // finish before that.
        CCompactStringArena::UnshareChunkOf(pWord);
    } else if (pWord->fetch_sub(1, std::memory_order_acq_rel) == 1) {
        auto* pText = const_cast<CHeapText*>(HeapTextOf(pWord));
        pText->~CHeapText();
        std::free(pText);
    }
}

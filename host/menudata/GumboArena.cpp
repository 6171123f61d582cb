/*
 * Serves the HTML parser's allocations from a limited budget and frees them together when the
 * arena is destroyed. Small requests are rounded up to a power of two and cut from 1 MiB chunks,
 * and returned ones wait in a free list per size; larger requests get their own malloc and sit in
 * a linked list. Parse installs the callbacks and a jump target, and Take jumps there when the
 * budget or malloc fails. The tree that Parse returns lies in this memory, so it must not be used
 * after the arena is gone.
 */
#include "host/menudata/GumboArena.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Each block carries its size class in the 8 bytes before it. A small block's header is 16 bytes; a
// large one's 32, for the links of the list that frees what gumbo leaves; both keep blocks aligned.
constexpr size_t kHeader = 16;
constexpr size_t kLargeHeader = 32;
constexpr size_t kSmallest = 16;
constexpr size_t kClasses = 13;  // 16 bytes to 64 KiB
constexpr size_t kLargeClass = kClasses;
constexpr size_t kChunkBytes = 1 << 20;

// Rounds up to a power of two: 100 bytes give class 3, which is 128 bytes. Anything above 64 KiB
// ends at kClasses, the same value as kLargeClass.
size_t ClassOf(size_t nBytes)
{
    size_t nClass = 0;
    for (size_t nSize = kSmallest; nSize < nBytes && nClass < kClasses; nSize <<= 1)
        ++nClass;
    return nClass;
}

size_t ClassBytes(size_t nClass)
{
    return kSmallest << nClass;
}

// jmp_buf is an array type; wrapped in a struct it can be reached through the plain void* in
// m_pJump.
struct CJump {
    std::jmp_buf buffer;
};

}  // namespace

CGumboArena::CGumboArena(size_t nBudgetBytes) : m_nBudget(nBudgetBytes), m_FreeLists(kClasses, nullptr) {}

// Each block lies in a chunk or hangs in the large list, so this frees them all, even after a
// parse that was broken off by a jump.
CGumboArena::~CGumboArena()
{
    for (void* pChunk : m_Chunks)
        std::free(pChunk);
    while (m_pLargeBlocks) {
        CLargeBlock* pNext = m_pLargeBlocks->pNext;
        std::free(m_pLargeBlocks);
        m_pLargeBlocks = pNext;
    }
}

void* CGumboArena::Allocate(void* pUserData, size_t nBytes)
{
    return static_cast<CGumboArena*>(pUserData)->Take(nBytes);
}

void CGumboArena::Deallocate(void* pUserData, void* pBlock)
{
    if (pBlock)
        static_cast<CGumboArena*>(pUserData)->Give(pBlock);
}

void* CGumboArena::Take(size_t nBytes)
{
    const size_t nClass = ClassOf(nBytes);
    if (nClass < kClasses && m_FreeLists[nClass]) {
        void* pBlock = m_FreeLists[nClass];
        // A free block keeps the pointer to the next one in its own first bytes. Its header still
        // names its class, so it can go out again unchanged.
        std::memcpy(&m_FreeLists[nClass], pBlock, sizeof(void*));
        return pBlock;
    }
    const size_t nTotal = nClass < kClasses ? ClassBytes(nClass) + kHeader : nBytes + kLargeHeader;
    // A chunk is charged whole when it is taken, so small blocks cut from it later cost nothing.
    // Before the first chunk both pointers are null, the room is 0 and a chunk is fetched.
    const size_t nCharge =
        nClass < kClasses ? (m_pChunkEnd - m_pNext >= static_cast<ptrdiff_t>(nTotal) ? 0 : kChunkBytes) : nTotal;
    // The second test catches a size so large that adding the header wrapped around.
    if (m_nUsed + nCharge > m_nBudget || nTotal < nBytes)
        std::longjmp(static_cast<CJump*>(m_pJump)->buffer, 1);  // only gumbo's C frames lie between
    m_nUsed += nCharge;
    unsigned char* pBlock = nullptr;
    if (nClass < kClasses) {
        if (nCharge) {
            void* pChunk = std::malloc(kChunkBytes);
            if (!pChunk)
                std::longjmp(static_cast<CJump*>(m_pJump)->buffer, 1);
            m_Chunks.push_back(pChunk);
            m_pNext = static_cast<unsigned char*>(pChunk);
            m_pChunkEnd = m_pNext + kChunkBytes;
        }
        // A request for 100 bytes takes 144 from the chunk, of which the first 16 are the header.
        pBlock = m_pNext + kHeader;
        m_pNext += nTotal;
    } else {
        auto* pLarge = static_cast<CLargeBlock*>(std::malloc(nTotal));
        if (!pLarge)
            std::longjmp(static_cast<CJump*>(m_pJump)->buffer, 1);
        pLarge->pPrev = nullptr;
        pLarge->pNext = m_pLargeBlocks;
        pLarge->nBytes = nTotal;
        if (m_pLargeBlocks)
            m_pLargeBlocks->pPrev = pLarge;
        m_pLargeBlocks = pLarge;
        pBlock = reinterpret_cast<unsigned char*>(pLarge) + kLargeHeader;
    }
    // Give reads the class back from here; in a large block these bytes are the nClass field.
    std::memcpy(pBlock - sizeof nClass, &nClass, sizeof nClass);
    return pBlock;
}

void CGumboArena::Give(void* pBlock)
{
    size_t nClass = 0;
    std::memcpy(&nClass, static_cast<unsigned char*>(pBlock) - sizeof nClass, sizeof nClass);
    if (nClass == kLargeClass) {
        auto* pLarge = reinterpret_cast<CLargeBlock*>(static_cast<unsigned char*>(pBlock) - kLargeHeader);
        (pLarge->pPrev ? pLarge->pPrev->pNext : m_pLargeBlocks) = pLarge->pNext;
        if (pLarge->pNext)
            pLarge->pNext->pPrev = pLarge->pPrev;
        // Only large blocks give their bytes back to the budget. Small ones return to their free
        // list while their chunk stays allocated and charged.
        m_nUsed -= pLarge->nBytes;
        std::free(pLarge);
        return;
    }
    std::memcpy(pBlock, &m_FreeLists[nClass], sizeof(void*));
    m_FreeLists[nClass] = pBlock;
}

GumboOutput* CGumboArena::Parse(std::string_view strHtml)
{
    // Room for the bookkeeping vectors first, so that pushing to them inside the parse never throws.
    m_Chunks.reserve(m_nBudget / kChunkBytes + 1);
    CJump jump;
    m_pJump = &jump;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &CGumboArena::Allocate;
    options.deallocator = &CGumboArena::Deallocate;
    options.userdata = this;
    options.max_errors = 0;  // a broken page would otherwise keep a record of every fault it has
    // The first return is 0 and the parse begins. A longjmp in Take comes back here with 1, and
    // the half-built tree is left to the destructor.
    if (setjmp(jump.buffer) != 0)
        return nullptr;
    return gumbo_parse_with_options(&options, strHtml.data(), strHtml.size());
}

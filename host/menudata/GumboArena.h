#pragma once
// Memory for the HTML parser with a budget: every block comes from here, so that a page that would
// need more than the budget stops the parse (GumboArena.cpp leaves it by a jump, the parser being C)
// and everything it took is given back at once, whatever state the parser was left in.

#include <gumbo.h>

#include <cstddef>
#include <string_view>
#include <vector>

class CGumboArena {
public:
    explicit CGumboArena(size_t nBudgetBytes);
    ~CGumboArena();
    CGumboArena(const CGumboArena&) = delete;
    CGumboArena& operator=(const CGumboArena&) = delete;

    // The parsed page, or null when the parse needed more than the budget. The tree lives as long as
    // the arena; it is never handed to gumbo_destroy_output.
    GumboOutput* Parse(std::string_view strHtml);

private:
    static void* Allocate(void* pUserData, size_t nBytes);
    static void Deallocate(void* pUserData, void* pBlock);
    void* Take(size_t nBytes);
    void Give(void* pBlock);

    struct CLargeBlock {
        CLargeBlock* pPrev;
        CLargeBlock* pNext;
        size_t nBytes;
        size_t nClass;  // the header's last field, as in a small block's
    };
    size_t m_nBudget;
    size_t m_nUsed = 0;
    std::vector<void*> m_Chunks;            // bump-allocated runs of small blocks
    std::vector<void*> m_FreeLists;         // per size class, blocks given back
    CLargeBlock* m_pLargeBlocks = nullptr;  // blocks above the largest class, each from malloc
    unsigned char* m_pNext = nullptr;
    unsigned char* m_pChunkEnd = nullptr;
    void* m_pJump = nullptr;
};

/*
 * Walks a settings block with a visitor that numbers the items as they come and remembers the
 * deepest.
 */
#include "host/MenuDepth.h"

#include "model/SettingsBlock.h"

namespace {

class CDepthVisitor : public CItemRecordVisitor {
public:
    void Item(const CItemRecord& item) override
    {
        // Strictly greater, so the first of equals stays: depths 0, 1, 2, 2 give 3 levels at item
        // 2.
        if (item.m_nDepth + 1 > m_deepest.m_nLevels) {
            m_deepest.m_nLevels = item.m_nDepth + 1;
            m_deepest.m_nItem = m_nItem;
            m_deepest.m_strCaption = item.m_strText;
        }
        ++m_nItem;
    }
    CDeepestItem m_deepest;

private:
    int32_t m_nItem = 0;
};

}  // namespace

CDeepestItem DeepestItem(std::span<const uint8_t> block)
{
    CDepthVisitor visitor;
    ReadSettingsBlock(block, visitor);
    return visitor.m_deepest;
}

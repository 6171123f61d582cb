/*
 * Keeps fonts, pens, brushes and regions in one map by number, and hands out handles that pair the
 * number with the kind. The constructor makes the stock objects first and selects three of them.
 * Lookup, selection and deletion compare the handle's kind with the stored one, so a number under
 * the wrong kind finds nothing.
 */
#include "platform/GdiObjectTable.h"

CGdiObjectTable::CGdiObjectTable(const CFontDescription& defaultGuiFont)
{
    m_hStock[static_cast<size_t>(EStockObject::defaultGuiFont)] = AddFont(defaultGuiFont);
    m_hStock[static_cast<size_t>(EStockObject::nullBrush)] = AddBrush({true, 0});
    m_hStock[static_cast<size_t>(EStockObject::whiteBrush)] = AddBrush({false, 0xFFFFFF});
    m_hStock[static_cast<size_t>(EStockObject::blackPen)] = AddPen({EPenStyle::solid, 1, 0x000000});
    // Taken after the stock objects and before any other, because LiveCount subtracts it; Delete
    // refuses stock objects, so the difference cannot fall below zero.
    m_nStockCount = m_Objects.size();
    m_hFont = Stock(EStockObject::defaultGuiFont);
    m_hPen = Stock(EStockObject::blackPen);
    m_hBrush = Stock(EStockObject::whiteBrush);
}

CGdiHandle CGdiObjectTable::Stock(EStockObject eObject) const
{
    return m_hStock[static_cast<size_t>(eObject)];
}

bool CGdiObjectTable::IsStock(CGdiHandle hObject) const
{
    for (const CGdiHandle& hStock : m_hStock) {
        if (hStock == hObject)
            return true;
    }
    return false;
}

CGdiHandle CGdiObjectTable::Add(EGdiObjectType eType, CObject object)
{
    // Numbers count up and a deletion does not give one back, so a stale handle does not come to
    // name the next object made.
    const uint32_t nId = m_nNextId++;
    m_Objects.emplace(nId, std::make_pair(eType, std::move(object)));
    return {eType, nId};
}

CGdiHandle CGdiObjectTable::AddFont(const CFontDescription& description)
{
    return Add(EGdiObjectType::font, description);
}

CGdiHandle CGdiObjectTable::AddPen(const CPenDescription& description)
{
    return Add(EGdiObjectType::pen, description);
}

CGdiHandle CGdiObjectTable::AddBrush(const CBrushDescription& description)
{
    return Add(EGdiObjectType::brush, description);
}

CGdiHandle CGdiObjectTable::AddRegion(const CRect& rcDevice)
{
    return Add(EGdiObjectType::region, rcDevice);
}

template <typename T> const T* CGdiObjectTable::Find(CGdiHandle hObject, EGdiObjectType eType) const
{
    if (hObject.m_eType != eType)
        return nullptr;
    const auto it = m_Objects.find(hObject.m_nId);
    // The stored kind is checked besides the handle's own, since std::get throws when the variant
    // holds another type.
    if (it == m_Objects.end() || it->second.first != eType)
        return nullptr;
    return &std::get<T>(it->second.second);
}

const CFontDescription* CGdiObjectTable::Font(CGdiHandle hObject) const
{
    return Find<CFontDescription>(hObject, EGdiObjectType::font);
}

const CPenDescription* CGdiObjectTable::Pen(CGdiHandle hObject) const
{
    return Find<CPenDescription>(hObject, EGdiObjectType::pen);
}

const CBrushDescription* CGdiObjectTable::Brush(CGdiHandle hObject) const
{
    return Find<CBrushDescription>(hObject, EGdiObjectType::brush);
}

const CRect* CGdiObjectTable::Region(CGdiHandle hObject) const
{
    return Find<CRect>(hObject, EGdiObjectType::region);
}

CGdiHandle CGdiObjectTable::Select(CGdiHandle hObject)
{
    // At most one lookup can succeed, as each asks for a different kind. A region, a deleted
    // object or the empty handle leaves the slot null, and the selection stays as it was.
    CGdiHandle* pSlot = nullptr;
    if (Font(hObject))
        pSlot = &m_hFont;
    else if (Pen(hObject))
        pSlot = &m_hPen;
    else if (Brush(hObject))
        pSlot = &m_hBrush;
    if (!pSlot)
        return {};
    const CGdiHandle hPrevious = *pSlot;
    *pSlot = hObject;
    return hPrevious;
}

CGdiHandle CGdiObjectTable::Selected(EGdiObjectType eType) const
{
    switch (eType) {
    case EGdiObjectType::font: return m_hFont;
    case EGdiObjectType::pen: return m_hPen;
    case EGdiObjectType::brush: return m_hBrush;
    default: return {};
    }
}

bool CGdiObjectTable::IsSelected(CGdiHandle hObject) const
{
    return hObject && Selected(hObject.m_eType) == hObject;
}

bool CGdiObjectTable::Delete(CGdiHandle hObject)
{
    // A selected object can be deleted once Select has put another in its slot. Regions have no
    // slot, so selection does not hold them back.
    if (!hObject || IsStock(hObject) || IsSelected(hObject))
        return false;
    const auto it = m_Objects.find(hObject.m_nId);
    if (it == m_Objects.end() || it->second.first != hObject.m_eType)
        return false;
    m_Objects.erase(it);
    return true;
}

size_t CGdiObjectTable::LiveCount() const
{
    return m_Objects.size() - m_nStockCount;
}

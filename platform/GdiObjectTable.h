#pragma once
// The bookkeeping that every drawing context shares: the fonts, pens, brushes and regions it has
// made, its stock objects, and which font, pen and brush are selected. Backends keep their own
// rendering state beside it, keyed by the same handles.

#include "boundary/DrawingContext.h"

#include <map>
#include <variant>

struct CPenDescription {
    EPenStyle m_eStyle = EPenStyle::solid;
    int32_t m_nWidth = 1;
    COLORREF m_crColour = 0;

    friend bool operator==(const CPenDescription&, const CPenDescription&) = default;
};

struct CBrushDescription {
    bool m_bNull = false;  // the empty brush fills nothing
    COLORREF m_crColour = 0;

    friend bool operator==(const CBrushDescription&, const CBrushDescription&) = default;
};

class CGdiObjectTable {
public:
    // A new context's state: the stock objects exist and the default GUI font, the black pen and the
    // white brush are selected.
    explicit CGdiObjectTable(const CFontDescription& defaultGuiFont);

    CGdiHandle Stock(EStockObject eObject) const;
    bool IsStock(CGdiHandle hObject) const;

    CGdiHandle AddFont(const CFontDescription& description);
    CGdiHandle AddPen(const CPenDescription& description);
    CGdiHandle AddBrush(const CBrushDescription& description);
    CGdiHandle AddRegion(const CRect& rcDevice);

    // Null when the handle is no live object of that kind.
    const CFontDescription* Font(CGdiHandle hObject) const;
    const CPenDescription* Pen(CGdiHandle hObject) const;
    const CBrushDescription* Brush(CGdiHandle hObject) const;
    const CRect* Region(CGdiHandle hObject) const;

    // Selects a live font, pen or brush and returns the one it replaces; the empty handle otherwise.
    CGdiHandle Select(CGdiHandle hObject);
    CGdiHandle Selected(EGdiObjectType eType) const;
    bool IsSelected(CGdiHandle hObject) const;

    // Removes an object that is neither stock nor selected; false, and nothing happens, otherwise.
    bool Delete(CGdiHandle hObject);

    // Objects made and not yet deleted, stock objects not counted.
    size_t LiveCount() const;

private:
    using CObject = std::variant<CFontDescription, CPenDescription, CBrushDescription, CRect>;

    CGdiHandle Add(EGdiObjectType eType, CObject object);
    template <typename T> const T* Find(CGdiHandle hObject, EGdiObjectType eType) const;

    std::map<uint32_t, std::pair<EGdiObjectType, CObject>> m_Objects;
    uint32_t m_nNextId = 1;
    size_t m_nStockCount = 0;
    CGdiHandle m_hStock[4];
    CGdiHandle m_hFont;
    CGdiHandle m_hPen;
    CGdiHandle m_hBrush;
};

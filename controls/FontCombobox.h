#pragma once
// A drop-down list of the installed fonts, filled once when it is made: scalable fonts only, without
// symbol fonts and vertical-writing variants, in alphabetical order. Fonts installed later are not
// seen.
//
// Placing one: construct it with its parent and give it its template number as object name; then
// select the current font by its text (the owner decides what an unknown name falls back to):
//
//     auto* pFonts = new CFontCombobox(this);
//     pFonts->setObjectName("5043");

#include "controls/FontList.h"

#include <QComboBox>

#include <vector>

// The fonts of the system as the font list sees them; generic family aliases are no installed faces
// and are left out.
std::vector<CFontFace> InstalledFontFaces();

class CFontCombobox : public QComboBox {
    Q_OBJECT

public:
    explicit CFontCombobox(QWidget* pParent = nullptr);
};

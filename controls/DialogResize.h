#pragma once
// A dialog the user resizes with its frame or a size grip in the bottom-right corner, its controls
// following a resize map (ResizeLayout.h). A derived dialog lists its controls and calls InitResize
// at the end of its own initialisation:
//
//     class CSelectPageDlg : public CDialogResize {
//         const CResizeMapEntry* GetResizeMap() const override
//         {
//             static const CResizeMapEntry map[] = {
//                 {1006, DLSZ_SIZE_X | DLSZ_SIZE_Y}, {IDOK, DLSZ_MOVE_X | DLSZ_MOVE_Y},
//                 {IDCANCEL, DLSZ_MOVE_X | DLSZ_MOVE_Y}, {-1, 0}};
//             return map;
//         }
//         bool OnInitDialog() override
//         {
//             CDialogResize::OnInitDialog();
//             InitResize(true, true, WS_CLIPCHILDREN | WS_THICKFRAME);
//             return true;
//         }
//     };

#include "controls/ResizeLayout.h"
#include "platform/qtwidgets/Dialog.h"

#include <QPointer>
#include <QSizeGrip>

#include <vector>

// Window styles the set-up can force on. Qt widgets always clip their children; a thick frame
// makes the window resizable; a maximize box gives the frame its maximize button.
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;
constexpr uint32_t WS_THICKFRAME = 0x00040000;
constexpr uint32_t WS_CLIPCHILDREN = 0x02000000;

class CDialogResize : public CDialog {
    Q_OBJECT
public:
    explicit CDialogResize(int nIDTemplate, QWidget* pParent = nullptr);

    uint32_t GetStyle() const { return m_dwStyle; }
    const std::vector<AfxResizeData>& GetResizeRecords() const { return m_ResizeRecords; }
    // The smallest window size, frame included; (-1, -1) for none.
    CSize GetMinTrackSize() const { return m_ptMinSize; }
    QSizeGrip* GetSizeGrip() const { return m_wndSizeGrip; }

protected:
    // The derived dialog's map, ended by {-1, 0}; the base has none.
    virtual const CResizeMapEntry* GetResizeMap() const;
    // Records the controls of the map where they are now; with bAddSizeGrip a grip in the
    // bottom-right corner, with bUseMinTrackSize the current size as the smallest.
    void InitResize(bool bAddSizeGrip, bool bUseMinTrackSize, uint32_t dwForceStyle);
    // Places every recorded control for the client size.
    void UpdateLayout(int32_t cx, int32_t cy);

    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void ForceStyle(uint32_t dwForceStyle);

    std::vector<AfxResizeData> m_ResizeRecords;
    CSize m_szInitialClient;
    CSize m_ptMinSize{-1, -1};
    bool m_bSizeGrip = false;
    QPointer<QSizeGrip> m_wndSizeGrip;
    uint32_t m_dwStyle = 0;
    bool m_bResizeReady = false;
};

#pragma once
// The dialogs and services of the desktop that the editor opens: message boxes, the open-file
// dialog, the system colour dialog and the desktop's URL handler. Each has a seam through which a
// test answers it without a window: a queued answer is taken by the next call, which then shows
// nothing and records what it was asked. Without a queued answer the real dialog runs (Qt's own
// widget dialogs, so that the action player can drive them too).
//
//     QueueMessageBoxAnswer(IDOK);
//     EXPECT_FALSE(page.UpdateData(true));
//     EXPECT_EQ(TakeAnsweredMessageBoxes(), std::vector<std::u16string>{g_szParseIntMessage});

#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Message box kinds and icons, as the platform numbers them; the answer is the button's IDOK, ...
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;

// A modal message box over the active window, captioned with the message box caption. Its buttons
// carry their answers as control numbers ("1" OK, "2" Cancel, "6" Yes, "7" No).
int AfxMessageBox(std::u16string_view strText, unsigned nType = MB_OK);
// The caption of every message box from now on: the module's own name, whatever the host process is
// called. Until it is set, the application's display name.
void SetMessageBoxCaption(std::u16string_view strCaption);
// A question whose buttons say what they do ("Discard", "Keep editing"), each with the answer it
// gives. The last is the safe one: the default, and the answer to Escape and the close button.
// Answered from the same queue as AfxMessageBox.
struct CMessageBoxChoice {
    std::u16string_view strCaption;
    int nAnswer;
};
int AfxMessageBoxChoices(std::u16string_view strText, unsigned nIcon, const std::vector<CMessageBoxChoice>& choices);
void QueueMessageBoxAnswer(int nAnswer);
// The texts of the boxes answered from the queue since the last call, oldest first.
std::vector<std::u16string> TakeAnsweredMessageBoxes();

// The file the user chose, or nothing when cancelled. strFilter in Qt's form ("PDF files (*.pdf)").
std::optional<std::u16string> GetOpenFileName(QWidget* pParent, std::u16string_view strTitle,
                                              std::u16string_view strFilter, std::u16string_view strInitialPath);
// nullopt queues a cancelled dialog.
void QueueOpenFileName(std::optional<std::u16string> strPath);

// The colour (0x00BBGGRR) the user chose in the system colour dialog, or nothing when cancelled.
std::optional<uint32_t> ChooseSystemColor(QWidget* pParent, uint32_t crInitial);
// nullopt queues a cancelled dialog. TakeSystemColorRequests gives the initial colours the
// answered dialogs were opened with.
void QueueSystemColor(std::optional<uint32_t> crColor);
std::vector<uint32_t> TakeSystemColorRequests();

// Opens the address with the desktop's handler (a browser, a PDF viewer). While capturing, the
// addresses are recorded instead and the call answers bOpens (false: no handler could open it).
bool OpenDesktopUrl(const QUrl& url);
void CaptureDesktopUrls(bool bCapture, bool bOpens = true);
std::vector<QUrl> TakeCapturedDesktopUrls();

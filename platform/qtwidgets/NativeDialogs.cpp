/*
 * Wraps Qt's message box, file dialog, colour dialog and URL opening behind plain functions. The
 * three kinds of dialog first look in a queue of prepared answers and open a window only when it
 * is empty, while URLs follow a capture switch instead. All of this state is global to the
 * process, so an answer left in a queue goes to the next call of its kind, whoever makes it.
 */
#include "platform/qtwidgets/NativeDialogs.h"

#include "platform/qtwidgets/ControlIds.h"
#include "platform/qtwidgets/WidgetStrings.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <deque>

namespace {

// Shared by AfxMessageBox and AfxMessageBoxChoices, and answered in the order queued.
std::deque<int> g_MessageBoxAnswers;
std::vector<std::u16string> g_AnsweredMessageBoxes;
// Two kinds of nothing: an empty queue lets the real dialog run, while a queued nullopt answers as
// a cancelled one.
std::deque<std::optional<std::u16string>> g_OpenFileNames;
std::deque<std::optional<uint32_t>> g_SystemColors;
std::vector<uint32_t> g_SystemColorRequests;
bool g_bCaptureDesktopUrls = false;
bool g_bCapturedUrlsOpen = true;
// Without a value the application's display name is read afresh for each box.
std::optional<QString> g_strMessageBoxCaption;
std::vector<QUrl> g_CapturedDesktopUrls;

template <class T> std::vector<T> TakeAll(std::vector<T>& items)
{
    // The swap leaves the source empty, so the next call returns just what was recorded since.
    std::vector<T> taken;
    taken.swap(items);
    return taken;
}

// The queue must not be empty; callers test that first.
template <class T> T TakeFront(std::deque<T>& queue)
{
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

QMessageBox::Icon IconOf(unsigned nType)
{
    // The icon is a number in the second hex digit, not a set of flags: 0x0031 & 0xF0 is 0x30, a
    // warning, although 0x30 also contains the bits of 0x10 and 0x20.
    switch (nType & 0xF0) {
    case MB_ICONSTOP: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

struct CBoxButton {
    QMessageBox::StandardButton nButton;
    int nAnswer;
};

// The order matters to AfxMessageBox: the first button becomes the default and the last one's
// answer is the fallback.
std::vector<CBoxButton> ButtonsOf(unsigned nType)
{
    switch (nType & 0x0F) {
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default: return {{QMessageBox::Ok, IDOK}};
    }
}

// Every message box of the editor carries the same caption.
QString MessageBoxCaption()
{
    return g_strMessageBoxCaption.value_or(QApplication::applicationDisplayName());
}

QWidget* ActiveParent()
{
    // A modal dialog comes first, so that a box raised from inside it opens over it. With no
    // active window either, the box has no parent.
    if (QWidget* pModal = QApplication::activeModalWidget())
        return pModal;
    return QApplication::activeWindow();
}

uint32_t ToColorRef(const QColor& color)
{
    // Red goes in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x00563412.
    return uint32_t(color.red()) | uint32_t(color.green()) << 8 | uint32_t(color.blue()) << 16;
}

QColor FromColorRef(uint32_t crColor)
{
    // The top byte is dropped and the colour is opaque.
    return QColor(int(crColor & 0xFF), int(crColor >> 8 & 0xFF), int(crColor >> 16 & 0xFF));
}

}  // namespace

int AfxMessageBox(std::u16string_view strText, unsigned nType)
{
    // A queued answer is returned as it stands, without a check that nType offers such a button.
    if (!g_MessageBoxAnswers.empty()) {
        g_AnsweredMessageBoxes.emplace_back(strText);
        return TakeFront(g_MessageBoxAnswers);
    }
    QMessageBox box(IconOf(nType), MessageBoxCaption(), ToQString(strText), QMessageBox::NoButton, ActiveParent());
    const std::vector<CBoxButton> buttons = ButtonsOf(nType);
    for (const CBoxButton& button : buttons)
        SetControlId(box.addButton(button.nButton), button.nAnswer);
    box.setDefaultButton(buttons.front().nButton);
    // Escape answers Cancel where there is one, No in a yes-or-no box and OK in a plain one.
    box.exec();
    // The clicked button is translated back to its platform number, since exec() reports Qt's own
    // values.
    for (const CBoxButton& button : buttons) {
        if (box.clickedButton() == box.button(button.nButton))
            return button.nAnswer;
    }
    return buttons.back().nAnswer;
}

void SetMessageBoxCaption(std::u16string_view strCaption)
{
    g_strMessageBoxCaption = ToQString(strCaption);
}

// choices needs at least one entry, because the last one supplies the default, the Escape button
// and the fallback answer.
int AfxMessageBoxChoices(std::u16string_view strText, unsigned nIcon, const std::vector<CMessageBoxChoice>& choices)
{
    if (!g_MessageBoxAnswers.empty()) {
        g_AnsweredMessageBoxes.emplace_back(strText);
        return TakeFront(g_MessageBoxAnswers);
    }
    QMessageBox box(IconOf(nIcon), MessageBoxCaption(), ToQString(strText), QMessageBox::NoButton, ActiveParent());
    std::vector<QPushButton*> buttons;
    for (const CMessageBoxChoice& choice : choices) {
        QPushButton* pButton = box.addButton(ToQString(choice.strCaption), QMessageBox::ActionRole);
        SetControlId(pButton, choice.nAnswer);
        buttons.push_back(pButton);
    }
    box.setDefaultButton(buttons.back());
    box.setEscapeButton(buttons.back());
    box.exec();
    // These buttons have no standard code, so they are matched by pointer; buttons and choices
    // share their indices.
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i])
            return choices[i].nAnswer;
    }
    return choices.back().nAnswer;
}

void QueueMessageBoxAnswer(int nAnswer)
{
    g_MessageBoxAnswers.push_back(nAnswer);
}

std::vector<std::u16string> TakeAnsweredMessageBoxes()
{
    return TakeAll(g_AnsweredMessageBoxes);
}

std::optional<std::u16string> GetOpenFileName(QWidget* pParent, std::u16string_view strTitle,
                                              std::u16string_view strFilter, std::u16string_view strInitialPath)
{
    // Unlike the message boxes, a queued answer leaves no record of the request.
    if (!g_OpenFileNames.empty())
        return TakeFront(g_OpenFileNames);
    const QString strPath =
        QFileDialog::getOpenFileName(pParent, ToQString(strTitle), ToQString(strInitialPath), ToQString(strFilter),
                                     nullptr, QFileDialog::DontUseNativeDialog);
    // Qt reports a cancelled file dialog as an empty path.
    if (strPath.isEmpty())
        return std::nullopt;
    return ToWide(strPath);
}

void QueueOpenFileName(std::optional<std::u16string> strPath)
{
    g_OpenFileNames.push_back(std::move(strPath));
}

std::optional<uint32_t> ChooseSystemColor(QWidget* pParent, uint32_t crInitial)
{
    if (!g_SystemColors.empty()) {
        g_SystemColorRequests.push_back(crInitial);
        return TakeFront(g_SystemColors);
    }
    const QColor color =
        QColorDialog::getColor(FromColorRef(crInitial), pParent, QString(), QColorDialog::DontUseNativeDialog);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!color.isValid())
        return std::nullopt;
    return ToColorRef(color);
}

void QueueSystemColor(std::optional<uint32_t> crColor)
{
    g_SystemColors.push_back(crColor);
}

std::vector<uint32_t> TakeSystemColorRequests()
{
    return TakeAll(g_SystemColorRequests);
}

bool OpenDesktopUrl(const QUrl& url)
{
    if (g_bCaptureDesktopUrls) {
        g_CapturedDesktopUrls.push_back(url);
        return g_bCapturedUrlsOpen;
    }
    return QDesktopServices::openUrl(url);
}

void CaptureDesktopUrls(bool bCapture, bool bOpens)
{
    // Switching the capture off keeps the addresses already recorded until they are taken.
    g_bCaptureDesktopUrls = bCapture;
    g_bCapturedUrlsOpen = bOpens;
}

std::vector<QUrl> TakeCapturedDesktopUrls()
{
    return TakeAll(g_CapturedDesktopUrls);
}

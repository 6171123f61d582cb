#pragma once
// A private X server for a test that needs a real display (Qt's xcb platform): Xvfb on a display
// number it picks itself, stopped with the object. Display() is empty when it did not start.

#include <QProcess>
#include <QString>

class CXvfbServer {
public:
    CXvfbServer();
    ~CXvfbServer();
    CXvfbServer(const CXvfbServer&) = delete;
    CXvfbServer& operator=(const CXvfbServer&) = delete;

    QString Display() const { return m_strDisplay; }

private:
    QProcess m_process;
    QString m_strDisplay;
};

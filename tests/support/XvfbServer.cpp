/*
 * Starts Xvfb, reads the display number it reports and keeps it as ":N"; on failure the display
 * stays empty.
 */
#include "tests/support/XvfbServer.h"

CXvfbServer::CXvfbServer()
{
    // -displayfd picks a free display number and writes it to our pipe once it accepts clients.
    m_process.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_process.waitForStarted(10000))
        return;
    QByteArray output;
    // The number may arrive in pieces, so reading goes on to the newline, or until 10 seconds pass
    // without output.
    while (!output.contains('\n') && m_process.waitForReadyRead(10000))
        output += m_process.readAllStandardOutput();
    bool bNumber = false;
    const int nDisplay = output.trimmed().toInt(&bNumber);
    if (bNumber)
        m_strDisplay = QStringLiteral(":%1").arg(nDisplay);
}

CXvfbServer::~CXvfbServer()
{
    m_process.terminate();
    // A server that ignores the polite request for 5 seconds is killed.
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

#pragma once
#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

namespace domv {

// The HTML view of a mail: it runs no scripts (a QTextBrowser has none) and loads
// nothing, no remote images, files or style sheets; a clicked link is handed to
// the desktop only when it is a web or mail address, and the view stays.
class SichereHtmlAnsicht : public QTextBrowser {
public:
    explicit SichereHtmlAnsicht(QWidget* parent = nullptr)
        : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, &SichereHtmlAnsicht::linkWeitergeben);
    }
    QVariant loadResource(int, const QUrl&) override { return {}; }

    static void linkWeitergeben(const QUrl& url)
    {
        const QString schema = url.scheme().toLower();
        if (schema == u"http" || schema == u"https" || schema == u"mailto")
            QDesktopServices::openUrl(url);
    }
};

}

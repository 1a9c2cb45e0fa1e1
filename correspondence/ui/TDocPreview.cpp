#include "correspondence/ui/TDocPreview.h"

#include "correspondence/Vorlagenbibliothek.h"
#include "correspondence/ui/PdfAnsicht.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/Vorschauteile.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"

#include <QActionGroup>
#include <QHideEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
// HTML shows as it is: no outside resources, no scripts, links not followed.
class GeschlossenerBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};
constexpr qint64 kHtmlHoechstens = 8 * 1024 * 1024;
}

TDocPreview::TDocPreview(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DocPreview"));
    setWindowTitle(QStringLiteral("Dokumentenvorschau"));
    setModal(false);
    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));

    m_vorgabe = new QStackedWidget;
    m_vorgabe->setObjectName(QStringLiteral("Vorgabe"));
    m_pdfView = pdfAnsichtErzeugen(m_vorgabe);
    QScrollArea* bildRahmen = Vorschauteile::bildRahmen(m_vorgabe, m_bild);
    m_html = new GeschlossenerBrowser(m_vorgabe);
    m_html->setObjectName(QStringLiteral("WebBrowser1"));
    m_html->setOpenLinks(false);
    m_html->setOpenExternalLinks(false);
    m_keine = Vorschauteile::keineVorschau(m_vorgabe);
    for (QWidget* w : std::initializer_list<QWidget*>{m_pdfView, bildRahmen, m_html, m_keine})
        m_vorgabe->addWidget(w);
    m_seiten->addWidget(m_vorgabe);

    auto* txSeite = new QWidget;
    txSeite->setObjectName(QStringLiteral("TXSeite"));
    m_tx = new TX(txSeite);
    m_tx->setObjectName(QStringLiteral("TXPreview"));
    m_tx->setEditMode(2);
    auto* kleiner = new QToolButton(txSeite);
    kleiner->setObjectName(QStringLiteral("Verkleinern"));
    kleiner->setText(QStringLiteral("Verkleinern"));
    m_zoomBtn = new QToolButton(txSeite);
    m_zoomBtn->setObjectName(QStringLiteral("ZoomBtn"));
    m_zoomBtn->setPopupMode(QToolButton::MenuButtonPopup);
    m_zoomMenue = Vorschauteile::zoomMenue(m_zoomBtn, this, [this] { return m_zoom; }, [this](int p) { setZoom(p); });
    auto* groesser = new QToolButton(txSeite);
    groesser->setObjectName(QStringLiteral("ZoomVergroessern"));
    groesser->setText(QStringLiteral("Zoom vergrößern"));
    auto* kopierenBtn = new QToolButton(txSeite);
    kopierenBtn->setObjectName(QStringLiteral("Kopieren"));
    kopierenBtn->setText(QStringLiteral("Kopieren"));
    kopierenBtn->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    auto* leiste = new QHBoxLayout;
    for (QToolButton* b : {kleiner, m_zoomBtn, groesser, kopierenBtn})
        leiste->addWidget(b);
    leiste->addStretch();
    auto* tl = new QVBoxLayout(txSeite);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->addLayout(leiste);
    tl->addWidget(m_tx, 1);
    m_seiten->addWidget(txSeite);
    connect(kleiner, &QToolButton::clicked, this, [this] { setZoom(Vorlagenbibliothek::zoomKleiner(m_zoom)); });
    connect(groesser, &QToolButton::clicked, this, [this] { setZoom(Vorlagenbibliothek::zoomGroesser(m_zoom)); });
    connect(kopierenBtn, &QToolButton::clicked, this, [this] { kopieren(); });

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_seiten);

    const IniFile ini(TVars::DomvIniFileName());
    setZoom(ini.readInteger(QStringLiteral("TDOVPREVIEW"), QStringLiteral("TXZOOM"), 100));
}

TDocPreview::~TDocPreview() = default;

void TDocPreview::setZoom(int prozent)
{
    m_zoom = prozent;
    m_tx->setZoomFactor(prozent);
    m_zoomBtn->setText(QString::number(prozent) + u'%');
}

void TDocPreview::kopieren()
{
    if (m_tx->SelLength() == 0) {
        MsgDlg(QStringLiteral("Bitte zuerst mit der Maus einen Text aus der Dokumentvorschau markieren."), MsgKind::Information);
        return;
    }
    m_tx->Copy();
}

bool TDocPreview::aufTxSeite() const
{
    return m_seiten->currentIndex() == 1;
}

void TDocPreview::laden()
{
    m_art = Vorschauregeln::art(Dokument);
    setWindowTitle(QStringLiteral("Vorschau - ") + TVars::NachweisPfadPlatzhalter(Dokument));
    switch (m_art) {
    case Vorschauregeln::Art::Textverarbeitung: {
        m_seiten->setCurrentIndex(1);
        Vorschauteile::textdateiZeigen(*m_tx, Dokument, m_zoom);
        return;
    }
    case Vorschauregeln::Art::Pdf:
        m_seiten->setCurrentIndex(0);
        m_vorgabe->setCurrentWidget(m_pdfView);
        m_pdfView->laden(Dokument);
        return;
    case Vorschauregeln::Art::Bild: {
        m_seiten->setCurrentIndex(0);
        m_vorgabe->setCurrentIndex(1);
        QImageReader leser(Dokument);
        leser.setAutoTransform(true);
        const QImage bild = leser.read();
        m_bild->setPixmap(QPixmap::fromImage(bild));
        if (bild.isNull())
            m_bild->setText(QStringLiteral("Keine Vorschau für diesen Dateityp."));
        return;
    }
    case Vorschauregeln::Art::Html: {
        m_seiten->setCurrentIndex(0);
        m_vorgabe->setCurrentWidget(m_html);
        QFile f(Dokument);
        m_html->setHtml(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.read(kHtmlHoechstens)) : QString());
        return;
    }
    case Vorschauregeln::Art::Keine:
        m_seiten->setCurrentIndex(0);
        m_vorgabe->setCurrentWidget(m_keine);
        return;
    }
}

void TDocPreview::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    laden();
}

void TDocPreview::ShowDocument(QWidget* aufrufer, int alteLinks, int alteOben)
{
    m_aufrufer = aufrufer;
    m_aufruferPos = QPoint(alteLinks, alteOben);
    const QScreen* s = aufrufer && aufrufer->screen() ? aufrufer->screen() : QGuiApplication::primaryScreen();
    const QRect r = Vorschauregeln::fenster(s ? s->geometry() : QRect(0, 0, 1920, 1080), Breite);
    setGeometry(r);
    if (aufrufer)
        aufrufer->repaint();
    show();
}

void TDocPreview::fuerAufrufer(TDocPreview& vorschau, QWidget* aufrufer, const QString& dokument)
{
    const QPoint alt = aufrufer->pos();
    if (!vorschau.isVisible()) {
        aufrufer->move(10, aufrufer->y());
        const QScreen* s = aufrufer->screen() ? aufrufer->screen() : QGuiApplication::primaryScreen();
        vorschau.Breite = Vorschauregeln::gewuenschteBreite(s ? s->geometry().width() : 1920, aufrufer->width());
    }
    vorschau.Dokument = dokument;
    if (vorschau.isVisible()) {
        vorschau.laden();
        return;
    }
    vorschau.ShowDocument(aufrufer, alt.x(), alt.y());
}

void TDocPreview::zurueck()
{
    if (m_aufrufer)
        m_aufrufer->move(m_aufruferPos);
    m_aufrufer = nullptr;
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("TDOVPREVIEW"), QStringLiteral("TXZOOM"), m_zoom);
}

void TDocPreview::hideEvent(QHideEvent* e)
{
    zurueck();
    QDialog::hideEvent(e);
}

}

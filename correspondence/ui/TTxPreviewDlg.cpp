#include "correspondence/ui/TTxPreviewDlg.h"

#include "correspondence/ui/TX.h"
#include "core/Messages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace domv {

// One page drawn by the control's renderer, white behind it.
class TTxPreviewDlg::Seite : public QWidget {
public:
    Seite(TTxPreviewDlg* dlg, QWidget* parent, bool zweite)
        : QWidget(parent)
        , m_dlg(dlg)
        , m_zweite(zweite)
    {
        setObjectName(zweite ? QStringLiteral("picPage2") : QStringLiteral("picPage1"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        TX* q = m_dlg->m_quelle;
        if (!q)
            return;
        const int seite = m_dlg->m_z.aktuell - 1 + (m_zweite ? 1 : 0);
        if (seite >= m_dlg->m_z.seiten)
            return;
        // Pixels per point so that the page fills the picture.
        const double breitePt = q->dokument().pageWidth / double(TxDokument::kTwipsProPunkt);
        const int alt = q->PrintZoom;
        q->PrintZoom = 100;
        q->PrintPage(p, seite, width() / breitePt);
        q->PrintZoom = alt;
    }

private:
    TTxPreviewDlg* m_dlg;
    bool m_zweite;
};

TTxPreviewDlg::TTxPreviewDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TxPreviewDlg"));
    setWindowTitle(QStringLiteral("Print Preview"));
    QSize min(660, 534);
    if (const QScreen* s = screen())
        min = min.boundedTo(QSize(s->availableGeometry().width() - 40, s->availableGeometry().height() - 60));
    setMinimumSize(min);
    setMaximumSize(2048, 2048);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_main = new QScrollArea(this);
    m_main->setObjectName(QStringLiteral("picMain"));
    m_main->setBackgroundRole(QPalette::Dark);
    m_flaeche = new QWidget;
    m_main->setWidget(m_flaeche);
    m_seite1 = new Seite(this, m_flaeche, false);
    m_seite2 = new Seite(this, m_flaeche, true);
    auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_drucken = knopf(QStringLiteral("&Print"), "btnPrint");
    m_naechste = knopf(QStringLiteral("&Next"), "btnNext");
    m_vorige = knopf(QStringLiteral("&Previous"), "btnPrevious");
    m_zweiSeiten = knopf(QStringLiteral("&Two Pages"), "btnTwoPages");
    m_zoomIn = knopf(QStringLiteral("Zoom &In"), "btnZoomIn");
    m_zoomOut = knopf(QStringLiteral("Zoom &Out"), "btnZoomOut");
    m_schliessen = knopf(QStringLiteral("&Close"), "btnClose");
    auto* leiste = new QHBoxLayout;
    for (QPushButton* b : {m_drucken, m_naechste, m_vorige, m_zweiSeiten, m_zoomIn, m_zoomOut, m_schliessen})
        leiste->addWidget(b);
    leiste->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(leiste);
    l->addWidget(m_main, 1);
    resize(std::max(min.width(), 900), std::max(min.height(), 700));

    connect(m_naechste, &QPushButton::clicked, this, [this] { naechsteClick(); });
    connect(m_vorige, &QPushButton::clicked, this, [this] { vorigeClick(); });
    connect(m_zweiSeiten, &QPushButton::clicked, this, [this] { zweiSeitenClick(); });
    connect(m_zoomIn, &QPushButton::clicked, this, [this] { zoomInClick(); });
    connect(m_zoomOut, &QPushButton::clicked, this, [this] { zoomOutClick(); });
    connect(m_schliessen, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_drucken, &QPushButton::clicked, this, [this] {
        QPrinter drucker;
        QPrintDialog dlg(&drucker, this);
        dlg.setMinMax(1, m_z.seiten);
        dlg.setFromTo(1, m_z.seiten);
        if (dlg.exec() != QDialog::Accepted)
            return;
        const int von = drucker.fromPage() > 0 ? drucker.fromPage() : 1;
        const int bis = drucker.toPage() > 0 ? drucker.toPage() : m_z.seiten;
        const int kopien = drucker.copyCount();
        drucker.setCopyCount(1);
        drucken(drucker, von, bis, kopien);
    });
}

TTxPreviewDlg::~TTxPreviewDlg()
{
    if (m_quelle)
        m_quelle->PrintZoom = m_gespeicherterZoom;
}

void TTxPreviewDlg::vorbereiten(TX& quelle)
{
    m_quelle = &quelle;
    m_gespeicherterZoom = quelle.PrintZoom;
    m_z = {};
    m_z.seiten = std::max(1, quelle.CurrentPages());
    knoepfe();
    anordnen();
}

int TTxPreviewDlg::ShowPreview(TX& quelle)
{
    vorbereiten(quelle);
    return exec();
}

void TTxPreviewDlg::reject()
{
    if (m_quelle)
        m_quelle->PrintZoom = m_gespeicherterZoom;
    QDialog::reject();
}

void TTxPreviewDlg::knoepfe()
{
    m_naechste->setEnabled(m_z.naechsteMoeglich());
    m_vorige->setEnabled(m_z.vorigeMoeglich());
    m_zweiSeiten->setEnabled(m_z.zweiSeitenMoeglich());
    m_zoomIn->setEnabled(m_z.zoomInMoeglich());
    m_zoomOut->setEnabled(m_z.zoomOutMoeglich());
    m_zweiSeiten->setText(m_z.zweiSeiten ? QStringLiteral("One Page") : QStringLiteral("&Two Pages"));
    setWindowTitle(m_z.titel());
}

void TTxPreviewDlg::anordnen()
{
    if (!m_quelle)
        return;
    const TxDokument& d = m_quelle->dokument();
    const double verhaeltnis = double(d.pageHeight) / std::max(1, d.pageWidth);
    const QSize platz = m_main->viewport()->size();
    const double pxProTwip = logicalDpiX() / 1440.0;
    const int seiteB = qRound(d.pageWidth * pxProTwip), seiteH = qRound(d.pageHeight * pxProTwip);
    m_seite2->setVisible(m_z.zoomModus == 0 && m_z.zweiSeiten);
    if (m_z.zoomModus >= 1) {
        const double f = m_z.zoomModus == 1 ? 0.75 : 1.0;
        const QSize s(qRound(seiteB * f), qRound(seiteH * f));
        m_flaeche->resize(std::max(platz.width(), s.width() + 16), std::max(platz.height(), s.height() + 16));
        m_seite1->setGeometry(std::max(8, (m_flaeche->width() - s.width()) / 2), 8, s.width(), s.height());
    } else if (m_z.zweiSeiten) {
        int b = (platz.width() - 32) / 2;
        int h = qRound(b * verhaeltnis);
        if (h > platz.height() - 24) {
            h = platz.height() - 24;
            b = qRound(h / verhaeltnis);
        }
        if (b < 1 || h < 1)
            return;
        m_flaeche->resize(platz);
        const int luecke = (platz.width() - 2 * b) / 3;
        m_seite1->setGeometry(luecke, 8, b, h);
        m_seite2->setGeometry(b + 2 * luecke, 8, b, h);
    } else {
        int h = platz.height() - 18;
        int b = qRound(h / verhaeltnis);
        if (b > platz.width() - 18) {
            b = platz.width() - 18;
            h = qRound(b * verhaeltnis);
        }
        if (b < 1 || h < 1)
            return;
        m_flaeche->resize(platz);
        m_seite1->setGeometry((platz.width() - b) / 2, 8, b, h);
    }
    m_seite1->update();
    m_seite2->update();
}

void TTxPreviewDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    anordnen();
}

void TTxPreviewDlg::naechsteClick()
{
    m_z.naechste();
    knoepfe();
    anordnen();
}

void TTxPreviewDlg::vorigeClick()
{
    m_z.vorige();
    knoepfe();
    anordnen();
}

void TTxPreviewDlg::zweiSeitenClick()
{
    m_z.zweiSeitenUmschalten();
    knoepfe();
    anordnen();
}

void TTxPreviewDlg::zoomInClick()
{
    m_z.setZoomModus(m_z.zoomModus + 1);
    knoepfe();
    anordnen();
}

void TTxPreviewDlg::zoomOutClick()
{
    m_z.setZoomModus(m_z.zoomModus - 1);
    knoepfe();
    anordnen();
}

void TTxPreviewDlg::drucken(QPagedPaintDevice& geraet, int von, int bis, int kopien)
{
    if (!m_quelle)
        return;
    const int alt = m_quelle->PrintZoom;
    m_quelle->PrintZoom = 100;
    QPainter p;
    if (!p.begin(&geraet)) {
        MsgDlg(QStringLiteral("ERROR printing ") + windowTitle(), MsgKind::Error);
        m_quelle->PrintZoom = alt;
        return;
    }
    const double punkt = geraet.logicalDpiX() / 72.0;
    bool erste = true;
    for (const int seite : Vorschauregeln::druckfolge(std::max(1, von), std::min(bis, m_z.seiten), kopien)) {
        if (!erste)
            geraet.newPage();
        erste = false;
        m_quelle->PrintPage(p, seite - 1, punkt);
    }
    p.end();
    m_quelle->PrintZoom = alt;
}

}

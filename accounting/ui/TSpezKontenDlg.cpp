#include "accounting/ui/TSpezKontenDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

constexpr int kHilfe = 320;

const std::array<const char*, 4> kLabelNamen{"BRueckLasLabel", "BMahnLabel", "ERueckLasLabel", "EMahnLabel"};

}

TSpezKontenDlg::TSpezKontenDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_regeln(db)
{
    setObjectName(QStringLiteral("SpezKontenDlg"));
    setWindowTitle(QStringLiteral("Spezielle Konten zuordnen"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("PageControl"));
    main->addWidget(m_seiten);
    const auto seite = [this](bool eig) {
        auto* w = new QWidget(m_seiten);
        w->setObjectName(eig ? QStringLiteral("EigTab") : QStringLiteral("BewTab"));
        auto* g = new QGridLayout(w);
        const int basis = eig ? SpezielleKonten::EigRuecklast : SpezielleKonten::BewRuecklast;
        for (int i = 0; i < 2; ++i) {
            const auto s = SpezielleKonten::Spalte(basis + i);
            g->addWidget(new QLabel(i == 0 ? QStringLiteral("Rücklastschriftgebühren:") : QStringLiteral("Mahngebühren:"), w), i, 0);
            auto* l = new QLabel(SpezielleKonten::kNichtZugeordnet, w);
            l->setObjectName(QLatin1String(kLabelNamen[size_t(s)]));
            l->setMinimumWidth(260);
            l->setFrameShape(QFrame::StyledPanel);
            m_kontoLabel[size_t(s)] = l;
            g->addWidget(l, i, 1);
            auto* waehlen = new QPushButton(w);
            waehlen->setObjectName(QStringLiteral("%1WaehlenBtn").arg(QLatin1String(kLabelNamen[size_t(s)])));
            waehlen->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
            waehlen->setToolTip(QStringLiteral("Konto auswählen"));
            waehlen->setFixedWidth(36);
            if (waehlen->icon().isNull())
                waehlen->setText(QStringLiteral("…"));
            auto* loeschen = new QPushButton(QStringLiteral("Auswahl rückgängig"), w);
            loeschen->setObjectName(QStringLiteral("%1LoeschenBtn").arg(QLatin1String(kLabelNamen[size_t(s)])));
            g->addWidget(waehlen, i, 2);
            g->addWidget(loeschen, i, 3);
            connect(waehlen, &QPushButton::clicked, this, [this, s] { KontoZuordnen(s); });
            connect(loeschen, &QPushButton::clicked, this, [this, s] { ZuordnungLoeschen(s); });
        }
        auto* box = new QCheckBox(
            eig ? QStringLiteral("Konten nicht umlagefähig. Rücklastschrift- und Mahngebühren für Eigentümer als Nachz.sollstellen. "
                                 "Rücklastschriftgebühren werden nicht in der Nebenkostenabrechnung abgerechnet.")
                : QStringLiteral("Konten nicht umlagefähig. Rücklastschrift- und Mahngebühren für Bew. als Nachz. sollstellen. "
                                 "Rücklastschriftgebühren werden nicht in der Nebenkostenabrechnung abgerechnet."),
            w);
        box->setObjectName(eig ? QStringLiteral("RLEigCheckBox") : QStringLiteral("RLBewCheckBox"));
        g->addWidget(box, 2, 0, 1, 4);
        g->setRowStretch(3, 1);
        (eig ? m_rlEig : m_rlBew) = box;
        return w;
    };
    m_bewSeite = seite(false);
    m_eigSeite = seite(true);
    m_seiten->addTab(m_bewSeite, QStringLiteral("Bewohner"));
    m_seiten->addTab(m_eigSeite, QStringLiteral("Eigentümer"));

    // A missing setting reads as "no", as the fee bookings read it.
    const auto e = SpezielleKonten::Einstellungen::laden(IniFile(TVars::DomvIniFileName()));
    m_rlBew->setChecked(e.nichtBewUmlage);
    m_rlEig->setChecked(e.nichtEigUmlage);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TSpezKontenDlg::Execute()
{
    ZuordnungAnzeigen();
    exec();
}

void TSpezKontenDlg::ZuordnungAnzeigen()
{
    m_z = m_regeln.lesen(HausNr);
    m_seiten->setTabVisible(0, m_z.mitBewohnern());
    m_seiten->setTabVisible(1, m_z.mitEigentuemern());
    m_seiten->setCurrentIndex(m_z.mitBewohnern() ? 0 : 1);
    for (size_t i = 0; i < 4; ++i)
        m_kontoLabel[i]->setText(m_regeln.kontoText(HausNr, m_z.konto[i]));
}

void TSpezKontenDlg::KontoZuordnen(SpezielleKonten::Spalte s)
{
    if (!kontoWaehlen)
        return;
    const bool eig = s >= SpezielleKonten::EigRuecklast;
    const int knr = kontoWaehlen(HausNr, eig ? 1 : 0);
    if (knr <= 0)
        return;
    try {
        m_regeln.setzen(HausNr, s, knr);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return;
    }
    m_z.konto[size_t(s)] = knr;
    m_kontoLabel[size_t(s)]->setText(m_regeln.kontoText(HausNr, knr));
}

void TSpezKontenDlg::ZuordnungLoeschen(SpezielleKonten::Spalte s)
{
    try {
        m_regeln.setzen(HausNr, s, 0);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return;
    }
    m_z.konto[size_t(s)] = 0;
    m_kontoLabel[size_t(s)]->setText(SpezielleKonten::kNichtZugeordnet);
}

bool TSpezKontenDlg::schliessenErlaubt()
{
    const SpezielleKonten::Einstellungen e{m_rlBew->isChecked(), m_rlEig->isChecked()};
    SpezielleKonten::Pruefung p;
    try {
        p = m_regeln.pruefen(HausNr, m_z, e);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return true;
    }
    if (!p.ok) {
        m_seiten->setCurrentIndex(p.seite);
        MsgDlg(p.meldung, MsgKind::Information);
        return false;
    }
    IniFile ini(TVars::DomvIniFileName());
    e.speichern(ini);
    return true;
}

void TSpezKontenDlg::done(int r)
{
    if (!schliessenErlaubt())
        return;
    QDialog::done(r);
}


}

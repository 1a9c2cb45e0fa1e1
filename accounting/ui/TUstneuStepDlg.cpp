#include "accounting/ui/TUstneuStepDlg.h"
#include "accounting/ui/TUstErhDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kHilfe = 423;
const QString kErledigt = QStringLiteral("Erledigt am ");
}

TUstneuStepDlg::TUstneuStepDlg(Database& db, UstUmstellung::Uhr uhr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_ini(std::make_unique<IniFile>(TVars::DomvIniFileName()))
    , m_uhr(uhr ? std::move(uhr) : UstUmstellung::Uhr([] { return QDate::currentDate(); }))
{
    m_u = std::make_unique<UstUmstellung>(db, *m_ini, m_uhr);
    if (Vars)
        for (int i = 1; i <= 8; ++i)
            Saetze[size_t(i)] = Vars->MwStSatz[size_t(i)];
    setObjectName(QStringLiteral("UstneuStepDlg"));
    setWindowTitle(QStringLiteral("Neue Umsatzsteuer 19% ab 2007"));
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* zurueck = addBarButton(bar, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch(1);
    main->addLayout(bar);
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    auto* titel = new QLabel(QStringLiteral("USt. Assistent"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titel->setFont(f);
    main->addWidget(titel);
    main->addWidget(new QLabel(QStringLiteral("Klicken Sie die Schalter 1 bis 3, um die Umstellung vorzunehmen. "), this));
    auto* g = new QGridLayout;
    const auto schritt = [&](int zeile, const QString& knopf, const QString& text, QPushButton*& btn, QLabel*& status) {
        btn = new QPushButton(knopf, this);
        btn->setObjectName(QStringLiteral("Schritt%1Btn").arg(zeile + 1));
        btn->setAutoDefault(false);
        auto* l = new QLabel(text, this);
        l->setWordWrap(true);
        l->setMinimumWidth(420);
        status = new QLabel(this);
        status->setObjectName(QStringLiteral("Status%1Label").arg(zeile + 1));
        g->addWidget(btn, zeile, 0);
        g->addWidget(l, zeile, 1);
        g->addWidget(status, zeile, 2);
    };
    schritt(0, QStringLiteral("&1."), QStringLiteral("Neuer Umsatzsteuersatz 19% in den Stammdaten - Voreinstellungen eingeben."),
            m_schritt1, m_status1);
    schritt(1, QStringLiteral("&2."),
            QStringLiteral("Voreinstellungen von USt. 16% in USt. 19% ändern. Für alle gewerblichen Bewohner und voreingestellte USt. "
                           "der Sachkonten."),
            m_schritt2, m_status2);
    schritt(2, QStringLiteral("&3."), QStringLiteral("Bruttomieten und Hausgelder der gewerblichen Mieter und Eigentümer erhöhen."),
            m_schritt3, m_status3);
    g->setColumnMinimumWidth(2, 220);
    main->addLayout(g);
    connect(m_schritt1, &QPushButton::clicked, this, &TUstneuStepDlg::btnMwStVoreinClick);
    connect(m_schritt2, &QPushButton::clicked, this, &TUstneuStepDlg::btnMwStKontenClick);
    connect(m_schritt3, &QPushButton::clicked, this, &TUstneuStepDlg::btnMwStVZClick);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

TUstneuStepDlg::~TUstneuStepDlg() = default;

void TUstneuStepDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    statusAnzeigen();
}

void TUstneuStepDlg::statusAnzeigen()
{
    const UstUmstellung::Stand s = m_u->stand();
    const bool eins = !s.satzDatum.isEmpty();
    m_status1->setText(eins ? kErledigt + s.satzDatum + QStringLiteral(", MwSt. Satz ") + QString::number(s.neuerSatz) : QString());
    m_status2->setText(s.konten.isEmpty() ? QString() : kErledigt + s.konten);
    m_status3->setText(s.vz.isEmpty() ? QString() : QStringLiteral("Letztmalig angepasst ") + s.vz);
    m_schritt2->setEnabled(eins);
    m_schritt3->setEnabled(eins);
}

bool TUstneuStepDlg::erlaubt()
{
    const QString nein = m_u->verweigerung();
    if (nein.isEmpty())
        return true;
    MsgDlg(nein, MsgKind::Information);
    return false;
}

void TUstneuStepDlg::btnMwStVoreinClick()
{
    if (!erlaubt())
        return;
    if (!m_u->stand().satzDatum.isEmpty()) {
        MsgDlg(UstUmstellung::kMsgSchonAusgefuehrt, MsgKind::Information);
        return;
    }
    // The rate is entered on the settings page "Mwst.-Sätze", whose saving then
    // requires exactly one slot of 19 %; the check ends with the dialog, so a
    // later save of the settings is not held to it.
    MsgDlg(UstUmstellung::kMsgKein19, MsgKind::Information);
    voreinstellungen().Mwst19Pruefen = true;
    const bool gespeichert =
        VoreinstellungenBearbeiten(VoreinstellungenSeite::MwstSaetze, -1, QStringLiteral("Mwst.-Sätze eingeben"));
    voreinstellungen().Mwst19Pruefen = false;
    if (!gespeichert)
        return;
    if (Vars)
        for (int i = 1; i <= 8; ++i)
            Saetze[size_t(i)] = Vars->MwStSatz[size_t(i)];
    if (!m_u->schritt1Erfassen(Saetze))
        return;
    statusAnzeigen();
    MsgDlg(QStringLiteral("Die Funktion wurde ausgeführt."), MsgKind::Information);
}

void TUstneuStepDlg::btnMwStKontenClick()
{
    if (!erlaubt())
        return;
    QString meldung;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        meldung = m_u->schritt2(Saetze);
    } catch (const DbError& ex) {
        QApplication::restoreOverrideCursor();
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
        return;
    }
    QApplication::restoreOverrideCursor();
    statusAnzeigen();
    MsgDlg(meldung, MsgKind::Information);
}

void TUstneuStepDlg::btnMwStVZClick()
{
    if (!erlaubt())
        return;
    {
        TUstErhDlg dlg(*m_u, this);
        dlg.exec();
    }
    m_u->vzVermerken();
    statusAnzeigen();
}

}

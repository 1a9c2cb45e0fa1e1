#include "settlements/ui/TKontrollDlg.h"

#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/DialogBar.h"
#include "receivables/ui/TNKGUTNzDlg.h"
#include "settlements/Kontrolllisten.h"
#include "settlements/ui/TEigUstAuswDlg.h"
#include "settlements/ui/TUmKonWasForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace domv {

namespace K = Kontrolllisten;

TKontrollDlg::TKontrollDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
{
    setObjectName(QStringLiteral("KontrollDlg"));
    setWindowTitle(QStringLiteral("Kontroll-Listen"));
    auto* v = new QVBoxLayout(this);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    v->addWidget(m_liste, 1);
    m_panel = new QGroupBox(QStringLiteral("Ausdruck für:"), this);
    m_panel->setObjectName(QStringLiteral("Panel1"));
    auto* p = new QHBoxLayout(m_panel);
    m_bewohner = new QRadioButton(QStringLiteral("Bewohner"), m_panel);
    m_bewohner->setObjectName(QStringLiteral("RadioButton1"));
    m_eigentuemer = new QRadioButton(QStringLiteral("Eigentümer"), m_panel);
    m_eigentuemer->setObjectName(QStringLiteral("RadioButton2"));
    m_beide = new QRadioButton(QStringLiteral("Bewohner && Eigentümer"), m_panel);
    m_beide->setObjectName(QStringLiteral("RadioButton3"));
    m_bewohner->setChecked(true);
    p->addWidget(m_bewohner);
    p->addWidget(m_eigentuemer);
    p->addWidget(m_beide);
    p->addStretch();
    v->addWidget(m_panel);
    const Schlussknoepfe k = schlussknoepfe(this, QStringLiteral("&Weiter"));
    m_weiter = k.ok;
    m_abbruch = k.abbruch;
    m_hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    m_hilfe->setObjectName(QStringLiteral("HelpBtn"));
    k.zeile->addWidget(m_hilfe);
    v->addLayout(k.zeile);
    resize(520, 360);

    connect(m_weiter, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+W")), this), &QShortcut::activated, this, [this] { OKBtnClick(); });
    connect(m_liste, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this] { panelAktualisieren(); });
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(61); });
    TVars::ApplyVistaLook(this);
}

void TKontrollDlg::Execute()
{
    vorbereiten();
    exec();
}

void TKontrollDlg::vorbereiten()
{
    m_onr = Vars ? Vars->AktONR : 0;
    m_objektArt = TVars::GetObjektArt(m_onr, m_db);
    m_liste->clear();
    m_liste->addItems(K::eintraege(m_objektArt, Land == 1));
    if (m_objektArt == 0)
        m_bewohner->setChecked(true);
    else if (m_objektArt == 1)
        m_eigentuemer->setChecked(true);
    m_liste->setCurrentRow(EintragIndex >= 0 && EintragIndex < m_liste->count() ? EintragIndex : 0);
    panelAktualisieren();
}

int TKontrollDlg::eintrag() const
{
    return m_liste->currentItem() ? K::eintragNummer(m_liste->currentItem()->text()) : 0;
}

int TKontrollDlg::wahl() const
{
    return m_beide->isChecked() ? 2 : m_eigentuemer->isChecked() ? 1 : 0;
}

void TKontrollDlg::panelAktualisieren()
{
    const int e = eintrag();
    m_panel->setVisible(K::panelSichtbar(m_objektArt, e));
    m_beide->setVisible(K::beideSichtbar(e));
    if (!m_beide->isVisible() && m_beide->isChecked())
        m_bewohner->setChecked(true);
    if (m_liste->currentRow() >= 0)
        EintragIndex = m_liste->currentRow();
}

void TKontrollDlg::OKBtnClick()
{
    const int e = eintrag();
    if (e == 0) {
        MsgDlg(K::kMsgKeineListe, MsgKind::Information);
        return;
    }
    const QString haus = Vars ? Vars->AktHausText : QString();
    report::Berichtstexte.BerichtHaus = haus;
    const bool bewohner = wahl() == 0;
    int gruppe = 0, typ = 0;
    switch (e) {
    case 1: {
        auto zeilen = K::saldenliste(m_db, m_onr, K::saldenArt(m_objektArt, wahl()));
        if (zeilen->rowCount() == 0) {
            MsgDlg(K::kMsgKeineSalden, MsgKind::Information);
            return;
        }
        const auto binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("SALDENLISTE"), zeilen.get()); };
        if (berichtDrucken)
            berichtDrucken(QStringLiteral("TAbrSaldenListe"), binder);
        else
            berichtWaehlen(QStringLiteral("TAbrSaldenListe"), binder, this);
        return;
    }
    case 2:
        if (MsgDlg(K::kFrageJournal, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != buttonResult(MsgButton::Yes))
            return;
        [[fallthrough]];
    case 3:
    case 6:
    case 7:
        K::listenZiel(e, bewohner, gruppe, typ);
        if (listeAnzeigen) {
            listeAnzeigen(gruppe, typ, m_onr);
        } else {
            CommandCall call;
            call.gruppe = gruppe;
            call.typ = typ;
            call.onr = m_onr;
            CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), m_liste->currentItem()->text(), call);
        }
        return;
    case 4:
        if (guthabenNachzahlungen) {
            guthabenNachzahlungen(m_onr, !bewohner);
        } else if (DM_2) {
            TNKGUTNzDlg dlg(m_db, *DM_2, this);
            dlg.HausNr = m_onr;
            dlg.KostenInklRuecklagen = !bewohner;
            dlg.Execute(true);
        }
        return;
    case 5:
        TUmKonWasForm::Drucken(m_db, m_onr, haus, true, this, berichtDrucken);
        return;
    case 8:
        if (ustAusweis) {
            ustAusweis(m_onr);
        } else {
            TEigUstAuswDlg dlg(m_db, m_onr, this);
            dlg.Execute();
        }
        return;
    default:
        return;
    }
}

}

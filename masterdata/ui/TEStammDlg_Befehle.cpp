// Commands of the unit dialog that lead to the program's other work: pending
// actions of the main window and the account lists.
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Einheiten.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TLiegListDlg.h"
#include "masterdata/ui/TBetreutForm.h"
#include "masterdata/Betreuung.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace domv {

void TEStammDlg::befehleVerbinden()
{
    // The context menu of the pages: codes of the tenant (tenant page) or the owner side.
    struct Aktion {
        const char* name;
        const char* caption;
        int bewohner, eigentuemer;
    };
    m_pages->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const Aktion& a : {Aktion{"ManuelleSollstellung1", "&Manuelle Sollstellung", 1, 7}, Aktion{"Kontoauszug1", "&Kontoauszug", 2, 8},
                            Aktion{"Kontenblatt1", "K&ontenblatt", 3, 9}, Aktion{"Mieteinnahmen1", "M&iet-/Hausgeldeinnahmen", 4, 10},
                            Aktion{"Mahnliste1", "M&ahnliste", 5, 11}, Aktion{"bersichtBankkonto1", "&Übersicht Bankkonto", 17, 17},
                            Aktion{"Brief1", "&Brief", 12, 12}, Aktion{"Namensuchen1", "&Namen suchen", 13, 13}}) {
        auto* act = new QAction(QString::fromUtf8(a.caption), m_pages);
        act->setObjectName(QString::fromLatin1(a.name));
        const int bew = a.bewohner, eig = a.eigentuemer;
        connect(act, &QAction::triggered, this, [this, bew, eig] { AktionUndSchliessen(aufEigentuemerSeite() ? eig : bew); });
        m_pages->addAction(act);
    }
    // Letters, documents and appointments of the side shown (documents and
    // appointments: the owner account on the owner page only).
    m_spaeterKnoepfe.removeAll(m_briefBtn);
    connect(m_briefBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefSchreiben(!aufEigentuemerSeite()); }));
    auto konto = [this] { return m_pages->currentIndex() == SeiteEigentuemer ? EigKonto : BewKonto; };
    if (auto* b = findChild<QPushButton*>(QStringLiteral("DokNwBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        connect(b, &QPushButton::clicked, this, [konto] {
            Kontaktaktionen::nachweise({{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("KNR"), konto()},
                                        {QStringLiteral("EigNr"), -1}, {QStringLiteral("KontaktNr"), -1}});
        });
    }
    if (auto* b = findChild<QPushButton*>(QStringLiteral("TermineBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        connect(b, &QPushButton::clicked, this, [this, konto] {
            const bool eig = m_pages->currentIndex() == SeiteEigentuemer;
            Kontaktaktionen::termine({{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("ENR"), Einheit},
                                      {QStringLiteral("EKNR"), eig ? konto() : -1}, {QStringLiteral("BKNR"), eig ? -1 : konto()}});
        });
    }
    // "Kontaktieren": the numbers and addresses of the side shown.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("KontaktierenBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        auto* menue = new QMenu(b);
        menue->setObjectName(QStringLiteral("dxPopupMenuTel"));
        b->setMenu(menue);
        // The drop-down arrow needs room beside the caption in a crowded ribbon.
        b->setMinimumWidth(b->sizeHint().width());
        auto eigentuemer = [this] { return aufEigentuemerSeite() && m_eigadr.isOpen() && !m_eigadr.isEmpty(); };
        Kontaktaktionen::menueVerbinden(
            menue,
            [this, eigentuemer] {
                if (eigentuemer()) {
                    auto f = [this](const char* s) { return Fensterteile::feld(m_eigadr, QString::fromLatin1(s)); };
                    return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. priv.: "), f("ETEL1")},
                                                      {QStringLiteral("Tel. ge.: "), f("ETEL2")},
                                                      {QStringLiteral("Mobil: "), f("EHANDY")},
                                                      {QStringLiteral("E-Mail: "), f("EEMAIL")},
                                                      {QStringLiteral("Internet: "), f("INTERNET"), [] {}}};
                }
                uebernehmen(m_bewohner);
                auto f = [this](const char* s) { return Fensterteile::feld(m_bewohner, QString::fromLatin1(s)); };
                return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. priv.: "), f("BTEL")},
                                                  {QStringLiteral("Tel. ge.: "), f("BTEL2")},
                                                  {QStringLiteral("Mobil: "), f("BHANDY")},
                                                  {QStringLiteral("E-Mail: "), f("BEMAIL")},
                                                  {QStringLiteral("Internet: "), f("BINTERNET")}};
            },
            [this, eigentuemer] {
                return eigentuemer() ? Fensterteile::feld(m_eigadr, QStringLiteral("ENAME")) : Fensterteile::feld(m_bewohner, QStringLiteral("BNAME"));
            });
    }
    if (auto* b = findChild<QPushButton*>(QStringLiteral("MietVBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        connect(b, &QPushButton::clicked, this, [this] { AktionUndSchliessen(22); });
    }
    // "&K" beside a balance: account statement or payment overview of that side.
    for (const char* name : {"BKontoauszugBtn", "EKontoauszugBtn"}) {
        auto* b = findChild<QPushButton*>(QString::fromLatin1(name));
        if (!b)
            continue;
        m_spaeterKnoepfe.removeAll(b);
        const bool bewohner = name[0] == 'B';
        auto* menue = new QMenu(b);
        QAction* auszug = menue->addAction(QStringLiteral("Kontoauszug"));
        auszug->setObjectName(bewohner ? QStringLiteral("Kontoauszug2") : QStringLiteral("Kontoauszug3"));
        QAction* uebersicht = menue->addAction(QStringLiteral("Zahlungsübersicht"));
        uebersicht->setObjectName(bewohner ? QStringLiteral("Zahlungsbersicht1") : QStringLiteral("Zahlungsbersicht2"));
        connect(auszug, &QAction::triggered, this, [this, bewohner] { kontoListe(bewohner, 1, QStringLiteral("Kontoauszug")); });
        connect(uebersicht, &QAction::triggered, this, [this, bewohner] { kontoListe(bewohner, 7, QStringLiteral("Zahlungsübersicht")); });
        b->setMenu(menue);
    }
    // "Geräteverwaltung aufrufen": the devices of this unit.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("GeraeteVerwBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { TLiegListDlg::zeigen(Vars->AktONR, Einheit, this); }));
    }
    // "Betreutes Wohnen Daten bearbeiten": the owner's care record in a house that is an
    // owners' association only, the tenant's otherwise.
    if (auto* b = findChild<QPushButton*>(QStringLiteral("BetreutesWohnenBtn"))) {
        m_spaeterKnoepfe.removeAll(b);
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
            const int art = TVars::GetObjektArt(Vars->AktONR, m_db);
            const bool eigentuemer = art == 1;
            TBetreutForm::zeigen(Vars->AktONR, Betreuung::konto(Einheit, art),
                                 Fensterteile::feld(eigentuemer ? m_eigadr : m_bewohner, eigentuemer ? QStringLiteral("ENAME") : QStringLiteral("BNAME")),
                                 Fensterteile::feld(eigentuemer ? m_eigadr : m_bewohner, eigentuemer ? QStringLiteral("EVNAME") : QStringLiteral("BVNAME")),
                                 this);
        }));
    }
}

void TEStammDlg::BriefSchreiben(bool bewohner)
{
    if (bewohner) {
        // The letter reads the tenant row as it stands.
        uebernehmen(m_bewohner);
        m_bewohner.post();
    }
    QVariantMap k{{QStringLiteral("ONR"), Vars->AktONR},
                  {QStringLiteral("ENR"), Einheit},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("EigKNR"), bewohner ? Einheiten::eigentuemerKonto(Einheit) : EigKonto},
                  {QStringLiteral("BewKNR"), bewohner ? BewKonto : Einheiten::bewohnerKonto(Einheit)},
                  {QStringLiteral("EinzelEmpfaenger"), true}};
    Kontaktaktionen::brief(bewohner ? report::kEmpfBewohner : report::kEmpfEigentuemer, k, QStringLiteral("Brief"));
    if (bewohner && !m_bewohner.isEditing())
        m_bewohner.edit();
    saldoAnzeigen(bewohner);
}

bool TEStammDlg::aufEigentuemerSeite() const
{
    return m_pages->currentIndex() != SeiteBewohner;
}

void TEStammDlg::AktionUndSchliessen(int code)
{
    const bool mieter = (code >= 1 && code <= 6) || code == 20 || code == 22;
    Vars->AktionsCode = code;
    Vars->GewaehltKNR = mieter ? BewKonto : EigKonto;
    Vars->AktionsONR = Vars->AktONR;
    Vars->AktionsENR = Einheit;
    OKBtnClick();
    // Saving failed: the dialog stays and no action waits for a later close.
    if (isVisible())
        Vars->AktionsCode = -1;
}

// The main window's dunning list (like the name search of the context menu) is
// its pending action: it runs once the dialog was saved and closed.
void TEStammDlg::cxButtonMahnlisteClick(bool bewohner)
{
    AktionUndSchliessen(bewohner ? 5 : 11);
}

void TEStammDlg::kontoListe(bool bewohner, int typ, const QString& caption)
{
    CommandCall call;
    call.gruppe = 0;
    call.typ = typ;
    call.onr = Vars->AktONR;
    call.knr = bewohner ? BewKonto : EigKonto;
    CommandRegistry::instance().run(QStringLiteral("ListeAnzeigen"), caption, call);
}

}

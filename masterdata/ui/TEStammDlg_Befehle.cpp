// Commands of the unit dialog that lead to the program's other work: pending
// actions of the main window and the account lists.
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "masterdata/ui/TEStammDlg.h"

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
                            Aktion{"Brief1", "&Brief", 12, 12}}) {
        auto* act = new QAction(QString::fromUtf8(a.caption), m_pages);
        act->setObjectName(QString::fromLatin1(a.name));
        const int bew = a.bewohner, eig = a.eigentuemer;
        connect(act, &QAction::triggered, this, [this, bew, eig] { AktionUndSchliessen(eigentuemerSeite() ? eig : bew); });
        m_pages->addAction(act);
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
}

bool TEStammDlg::eigentuemerSeite() const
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

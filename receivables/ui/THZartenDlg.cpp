#include "receivables/ui/THZartenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/Zahlungsarten.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Zahlungsartpflege.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

namespace P = Zahlungsartpflege;

THZartenDlg::THZartenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("HZartenDlg"));
    setWindowTitle(QStringLiteral("Zahlung"));
    m_bez = Fensterteile::edit(this, QStringLiteral("DBEdit1"), 15);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("ZArtCBox"));
    m_soll = new QComboBox(this);
    m_soll->setObjectName(QStringLiteral("SollCBox"));
    m_soll->addItems({QStringLiteral("monatlich"), QStringLiteral("vierteljährlich"), QStringLiteral("halbjährlich"),
                      QStringLiteral("jährlich"), QStringLiteral("zweimonatlich")});
    m_imMonat = new QLabel(QStringLiteral("im Monat"), this);
    m_imMonat->setObjectName(QStringLiteral("Label4"));
    m_monat = new QComboBox(this);
    m_monat->setObjectName(QStringLiteral("MonatCBox"));
    m_prio = new QComboBox(this);
    m_prio->setObjectName(QStringLiteral("cbDBPrio"));

    m_austria = new QWidget(this);
    m_austria->setObjectName(QStringLiteral("PanelAustria"));
    m_gMwst = new QComboBox(m_austria);
    m_gMwst->setObjectName(QStringLiteral("GMwstCBox"));
    m_pMwst = new QComboBox(m_austria);
    m_pMwst->setObjectName(QStringLiteral("PMwstCBox"));
    auto* at = new QFormLayout(m_austria);
    at->setContentsMargins(0, 0, 0, 0);
    auto mitProzent = [this](QComboBox* box) {
        auto* z = new QHBoxLayout;
        z->addWidget(box);
        z->addWidget(new QLabel(QStringLiteral(" %"), m_austria));
        z->addStretch(1);
        return z;
    };
    at->addRow(QStringLiteral("MwSt. gewerblich:"), mitProzent(m_gMwst));
    at->addRow(QStringLiteral("MwSt. nicht gewerblich:"), mitProzent(m_pMwst));
    m_austria->setVisible(Land == 2);
    if (Land == 2 && Vars)
        for (int i = 1; i <= 8; ++i)
            for (QComboBox* b : {m_gMwst, m_pMwst})
                b->addItem(formatFloat(QStringLiteral("0.00"), Vars->MwStSatz[size_t(i)] * 100.0), Vars->MwStSatz[size_t(i)]);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bezeichnung:"), m_bez);
    form->addRow(QStringLiteral("Zahlungsart:"), m_art);
    auto* soll = new QHBoxLayout;
    soll->addWidget(m_soll);
    soll->addWidget(m_imMonat);
    soll->addWidget(m_monat);
    soll->addStretch(1);
    form->addRow(QStringLiteral("Sollstellung:"), soll);
    form->addRow(QStringLiteral("Priorität:"), m_prio);

    Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 118, QStringLiteral(" &Hilfe"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addLayout(form);
    lay->addWidget(m_austria);
    lay->addStretch(1);
    setFixedSize(420, Land == 2 ? 270 : 210);

    connect(leiste.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(leiste.abbruch, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(m_soll, &QComboBox::currentIndexChanged, this, [this] { monateFuellen(1); });
    TVars::ApplyVistaLook(this);
}

void THZartenDlg::setzen(Dataset& vorausz, bool bewohner)
{
    m_ds = &vorausz;
    m_bewohner = bewohner;
}

void THZartenDlg::prioritaetenFuellen(int anzahl)
{
    m_prio->clear();
    for (int i = 1; i <= anzahl; ++i)
        m_prio->addItem(QString::number(i));
}

void THZartenDlg::neuVorbereiten(int haus, int anzahl)
{
    m_neu = true;
    m_anzahl = anzahl;
    prioritaetenFuellen(anzahl + 1);
    m_ds->append();
    m_ds->setValue(QStringLiteral("ONR"), haus);
    m_ds->setValue(QStringLiteral("KKLASSE"), m_bewohner ? 10 : 15);
    m_ds->setValue(QStringLiteral("SOLL"), 1);
    m_ds->setValue(QStringLiteral("MONAT"), 1);
    m_ds->setValue(QStringLiteral("PRIOR"), anzahl + 1);
    FormShow();
}

void THZartenDlg::bearbeitenVorbereiten(int anzahl)
{
    m_neu = false;
    m_anzahl = anzahl;
    prioritaetenFuellen(anzahl);
    m_ds->edit();
    FormShow();
    if (m_bewohner) {
        const int gebucht = Zahlungsarten::buchungenAb(m_db, m_ds->value(QStringLiteral("ONR")).toInt(),
                                                       m_ds->value(QStringLiteral("KNR")).toInt(),
                                                       m_ds->value(QStringLiteral("KNR")).toInt());
        m_art->setEnabled(gebucht == 0);
        if (gebucht > 0)
            MsgDlg(P::kMsgGebucht, MsgKind::Information);
    } else {
        m_art->setEnabled(false);
        MsgDlg(P::kMsgEigentuemer, MsgKind::Information);
    }
}

bool THZartenDlg::NewZahlungsart(int haus, int anzahl)
{
    neuVorbereiten(haus, anzahl);
    return exec() == mrOk;
}

bool THZartenDlg::EditZahlungsart(int anzahl)
{
    bearbeitenVorbereiten(anzahl);
    return exec() == mrOk;
}

void THZartenDlg::FormShow()
{
    m_art->clear();
    if (m_bewohner)
        m_art->addItems({QStringLiteral("Mieten"), QStringLiteral("Betriebskosten-VZ"), QStringLiteral("Heizkosten-VZ")});
    else
        m_art->addItems({QStringLiteral("Hausgeld"), QStringLiteral("Rücklagen")});
    const int klasse = m_ds->value(QStringLiteral("KKLASSE")).toInt();
    m_art->setCurrentIndex(m_bewohner ? std::clamp(klasse - 10, 0, 2) : (klasse == 15 ? 0 : 1));
    m_bez->setText(m_ds->value(QStringLiteral("BEZ")).toString());
    m_prio->setCurrentIndex(m_ds->value(QStringLiteral("PRIOR")).toInt() - 1);
    {
        const QSignalBlocker b(m_soll);
        m_soll->setCurrentIndex(std::clamp(m_ds->value(QStringLiteral("SOLL")).toInt() - 1, 0, 4));
    }
    monateFuellen(m_ds->value(QStringLiteral("MONAT")).toInt());
    if (Land == 2) {
        auto waehlen = [](QComboBox* box, const QVariant& satz) {
            box->setCurrentIndex(0);
            for (int i = 0; i < box->count(); ++i)
                if (std::abs(box->itemData(i).toDouble() - satz.toDouble()) < 0.0001) {
                    box->setCurrentIndex(i);
                    break;
                }
        };
        waehlen(m_gMwst, m_ds->value(QStringLiteral("MWSTSATZ_G")));
        waehlen(m_pMwst, m_ds->value(QStringLiteral("MWSTSATZ_P")));
    }
    m_bez->setFocus();
}

void THZartenDlg::monateFuellen(int monat)
{
    const int n = P::monatsAnzahl(m_soll->currentIndex() + 1);
    m_monat->clear();
    for (int i = 1; i <= n; ++i)
        m_monat->addItem(QString::number(i));
    m_monat->setCurrentIndex(std::clamp(monat - 1, 0, n - 1));
    m_monat->setVisible(n > 1);
    m_imMonat->setVisible(n > 1);
}

void THZartenDlg::OKBtnClick()
{
    const QString bez = m_bez->text().trimmed();
    if (bez.isEmpty()) {
        MsgDlg(P::kMsgBezeichnung, MsgKind::Information);
        return;
    }
    const int haus = m_ds->value(QStringLiteral("ONR")).toInt();
    const int prior = m_prio->currentIndex() + 1;
    m_ds->setValue(QStringLiteral("BEZ"), bez);
    if (m_bewohner)
        m_ds->setValue(QStringLiteral("KKLASSE"), m_art->currentIndex() + 10);
    m_ds->setValue(QStringLiteral("SOLL"), m_soll->currentIndex() + 1);
    m_ds->setValue(QStringLiteral("MONAT"), m_monat->currentIndex() + 1);
    m_ds->setValue(QStringLiteral("PRIOR"), prior);
    if (m_neu && m_ds->value(QStringLiteral("NR")).isNull()) {
        m_ds->setValue(QStringLiteral("NR"), m_db.genId(QStringLiteral("VORAUSZ_NR_GEN")));
        m_ds->setValue(QStringLiteral("KNR"), P::neuesKonto(m_bewohner, m_anzahl));
    }
    if (Land == 2) {
        m_ds->setValue(QStringLiteral("MWSTSATZ_P"), m_pMwst->currentData());
        m_ds->setValue(QStringLiteral("MWSTSATZ_G"), m_gMwst->currentData());
    }
    UnitOfWork uow(m_db);
    m_ds->post();
    uow.commit();
    if (P::gleichePrioritaet(m_db, haus, prior, m_bewohner) < 2) {
        done(mrOk);
        return;
    }
    TaskMsgDlg(Zahlungsarten::kPrioritaetAnweisung, Zahlungsarten::kPrioritaetText + u'\r', TaskOK, MsgKind::Information,
               Zahlungsarten::kPrioritaetTitel);
    m_prio->setFocus();
    m_neu = false;
    m_ds->edit();
}

void THZartenDlg::CancelBtnClick()
{
    if (m_ds && m_ds->isEditing())
        m_ds->cancel();
    done(mrCancel);
}

}

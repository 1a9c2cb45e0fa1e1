#include "specialproperty/ui/TSEVUebLastEditDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TBankEdDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {

QString feld(const Query& q, const char* name)
{
    const QVariant v = q.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString();
}

}

TSEVUebLastEditDlg::TSEVUebLastEditDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("SEVUebLastEditDlg"));
    auto* ag = new QLabel(QStringLiteral("Auftraggeber"), this);
    ag->setObjectName(QStringLiteral("Label11"));
    QFont fett = ag->font();
    fett.setBold(true);
    ag->setFont(fett);
    m_auftraggeber = new QLabel(this);
    m_auftraggeber->setObjectName(QStringLiteral("LabelAgeber"));

    m_kunde = new QLabel(QStringLiteral("Empfänger"), this);
    m_kunde->setObjectName(QStringLiteral("LabelKunde"));
    m_kunde->setFont(fett);
    m_stammdaten = new QToolButton(this);
    m_stammdaten->setObjectName(QStringLiteral("AuswahlSpeedButton"));
    m_stammdaten->setToolTip(QStringLiteral("Stammdaten"));
    m_stammdaten->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setMinimumWidth(260);
        return l;
    };
    m_name = label("LabelKundeName");
    m_konto = label("LabelKundeKonto");
    m_blz = label("LabelKundeBLZ");
    m_bank = label("LabelKundeBankName");

    m_betrag = new TNumberEdit(this);
    m_betrag->setObjectName(QStringLiteral("BetragEdit"));
    m_betrag->setEntryRequired(TNumberEditType::floatingpointvalue);
    m_betrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_betrag->setFixedWidth(120);
    m_geld = new QLabel(Vars ? Vars->Geldsymbol : QString(), this);
    m_geld->setObjectName(QStringLiteral("LabelGeld"));
    m_zweck = Fensterteile::edit(this, QStringLiteral("VZweckEdit"), 56);
    m_zweck->setMinimumWidth(380);

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_kunde);
    kopf->addStretch(1);
    kopf->addWidget(m_stammdaten);
    auto* g = new QGridLayout;
    int z = 0;
    g->addWidget(ag, z, 0);
    g->addWidget(m_auftraggeber, z++, 1, 1, 2);
    g->addLayout(kopf, z++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Name:"), this), z, 0);
    g->addWidget(m_name, z++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Konto-Nr."), this), z, 0);
    g->addWidget(m_konto, z++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bankleitzahl"), this), z, 0);
    g->addWidget(m_blz, z++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bei Kreditinstitut"), this), z, 0);
    g->addWidget(m_bank, z++, 1, 1, 2);
    g->addWidget(Fensterteile::label(this, QStringLiteral("Betrag:"), m_betrag), z, 0);
    auto* betrag = new QHBoxLayout;
    betrag->addWidget(m_betrag);
    betrag->addWidget(m_geld);
    betrag->addStretch(1);
    g->addLayout(betrag, z++, 1, 1, 2);
    g->addWidget(Fensterteile::label(this, QStringLiteral("Verwendungszweck (max. 54 Zeichen)"), m_zweck), z++, 0, 1, 3);
    g->addWidget(m_zweck, z++, 0, 1, 3);

    auto* leiste = new QHBoxLayout;
    m_ok = Fensterteile::barButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_abbruch = Fensterteile::barButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = Fensterteile::barButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    leiste->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste);
    lay->addLayout(g);
    lay->addStretch(1);
    TVars::ApplyVistaLook(this);
    richtungSetzen(true);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [this] { showHelp(IstUeberweisung ? 497 : 498); });
    connect(m_stammdaten, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AuswahlSpeedButtonClick(); }));
}

void TSEVUebLastEditDlg::richtungSetzen(bool ueberweisung)
{
    IstUeberweisung = ueberweisung;
    setWindowTitle(ueberweisung ? QStringLiteral("Überweisung") : QStringLiteral("Lastschrift"));
    m_kunde->setText(ueberweisung ? QStringLiteral("Empfänger") : QStringLiteral("Zahlungspflichtiger"));
}

void TSEVUebLastEditDlg::auftraggeberSetzen(const QString& text) { m_auftraggeber->setText(text); }

void TSEVUebLastEditDlg::gegenparteiSetzen(const SEVZahlungslauf::Gegenpartei& g)
{
    PartnerArt = g.art;
    PartnerNr = g.partnerNr;
    static const QStringList arten = {QString(), QStringLiteral(" ( = Verwalter)"), QStringLiteral(" (WEG)"),
                                      QStringLiteral(" ( = Eigentümer)"), QStringLiteral(" ( = Lieferant)"),
                                      QStringLiteral(" ( = Garantiegeber)")};
    m_kunde->setText((IstUeberweisung ? QStringLiteral("Empfänger") : QStringLiteral("Zahlungspflichtiger"))
                     + (g.art >= 1 && g.art <= 5 ? arten[g.art] : QString()));
    labelsSetzen(g.inhaber, g.blz, g.konto, g.bank);
}

void TSEVUebLastEditDlg::labelsSetzen(const QString& inhaber, const QString& blz, const QString& konto, const QString& bank)
{
    m_name->setText(inhaber);
    m_blz->setText(blz);
    m_konto->setText(konto);
    m_bank->setText(bank);
}

void TSEVUebLastEditDlg::setBetrag(double betrag) { m_betrag->setValue(std::abs(betrag)); }

double TSEVUebLastEditDlg::betrag() const
{
    m_betrag->ParseText();
    return m_betrag->Value();
}

void TSEVUebLastEditDlg::setZweck(const QString& zweck) { m_zweck->setText(zweck); }

QString TSEVUebLastEditDlg::zweck() const { return m_zweck->text(); }

void TSEVUebLastEditDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_betrag->setFocus();
}

void TSEVUebLastEditDlg::OKBtnClick()
{
    if (betrag() <= 0.0) {
        MsgDlg(QStringLiteral("Bitte einen Betrag grösser Null eingeben"), MsgKind::Information);
        m_betrag->setFocus();
        return;
    }
    if (zweck().trimmed().isEmpty()) {
        MsgDlg(QStringLiteral("Bitte einen Verwendungszweck eingeben"), MsgKind::Information);
        m_zweck->setFocus();
        return;
    }
    accept();
}

void TSEVUebLastEditDlg::AuswahlSpeedButtonClick()
{
    switch (PartnerArt) {
    case 1: {
        QVariantMap f{{QStringLiteral("NR"), PartnerNr}};
        if (WindowRegistry::instance().open(QStringLiteral("TcrmVerwDatenDlg"), f, QStringLiteral("Verwalter")))
            neuLesen();
        return;
    }
    case 2: {
        Dataset bank(m_db, QStringLiteral("BankIBDataSet"), QStringLiteral("select * from BANKEN where NR=:NR"), QStringLiteral("BANKEN"));
        bank.setParam(QStringLiteral("NR"), PartnerNr);
        bank.open();
        if (bank.isEmpty())
            return;
        TBankEdDlg dlg(bank, this);
        if (dlg.Bearbeiten())
            neuLesen();
        return;
    }
    case 3: {
        QVariantMap f{{QStringLiteral("EIGNR"), PartnerNr}, {QStringLiteral("Seite"), 1}};
        if (WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Eigentümer")))
            neuLesen();
        return;
    }
    case 4:
    case 5: {
        const bool lieferant = PartnerArt == 4;
        QVariantMap f{{QStringLiteral("KNR"), lieferant ? -1 : PartnerNr},
                      {QStringLiteral("LiefKNR"), lieferant ? PartnerNr : -1},
                      {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}};
        if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, lieferant ? QStringLiteral("Lieferant")
                                                                                             : QStringLiteral("Garantiegeber")))
            return;
        PartnerNr = f.value(lieferant ? QStringLiteral("LiefKNR") : QStringLiteral("KNR")).toInt();
        neuLesen();
        return;
    }
    default:
        return;
    }
}

void TSEVUebLastEditDlg::neuLesen()
{
    QString sql;
    switch (PartnerArt) {
    case 1:
        sql = QStringLiteral("select KONTOINH, VERWNAME, VERWFIRMA, BLZ, KONTO, BANK from VERWALTER where NR=:NR");
        break;
    case 2:
        sql = QStringLiteral("select INHABER, BLZ, KONTO, BEZEICHNUNG from BANKEN where NR=:NR");
        break;
    case 3:
        sql = QStringLiteral("select EKONTOINH, ENAME, EVNAME, EBLZ, EKONTO, EBANK from EIGADR where EIGNR=:NR");
        break;
    case 4:
        sql = QStringLiteral("select KONTOINH, NAME, BLZ, KONTO, BANK from LIEFERAN where LIEFKNR=:NR");
        break;
    case 5:
        sql = QStringLiteral("select KONTOINH, NAME, BLZ, KONTO, BANK from LIEFERAN where KNR=:NR");
        break;
    default:
        return;
    }
    Query q(m_db, sql);
    q.bind(QStringLiteral("NR"), PartnerNr);
    q.exec();
    if (!q.next()) {
        labelsSetzen({}, {}, {}, {});
        return;
    }
    if (PartnerArt == 1) {
        QString inhaber = feld(q, "KONTOINH").trimmed();
        if (inhaber.isEmpty())
            inhaber = (feld(q, "VERWNAME") + u' ' + feld(q, "VERWFIRMA")).trimmed();
        labelsSetzen(inhaber, feld(q, "BLZ"), feld(q, "KONTO"), feld(q, "BANK"));
    } else if (PartnerArt == 2) {
        labelsSetzen(feld(q, "INHABER"), feld(q, "BLZ"), feld(q, "KONTO"), feld(q, "BEZEICHNUNG"));
    } else if (PartnerArt == 3) {
        QString inhaber = feld(q, "EKONTOINH").trimmed();
        if (inhaber.isEmpty())
            inhaber = (feld(q, "ENAME") + u' ' + feld(q, "EVNAME")).trimmed();
        labelsSetzen(inhaber, feld(q, "EBLZ"), feld(q, "EKONTO"), feld(q, "EBANK"));
    } else {
        QString inhaber = feld(q, "KONTOINH").trimmed();
        if (inhaber.isEmpty())
            inhaber = feld(q, "NAME").trimmed();
        labelsSetzen(inhaber, feld(q, "BLZ"), feld(q, "KONTO"), feld(q, "BANK"));
    }
}

}

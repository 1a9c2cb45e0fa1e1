#include "reserves/ui/TRueckBKtoDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Fensterteile.h"
#include "reserves/Ruecklagenbestandskonten.h"
#include "reserves/ui/TRueckKtoEdDlg.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TRueckBKtoDlg::TRueckBKtoDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_konten(std::make_unique<Ruecklagenbestandskonten>(db))
{
    setObjectName(QStringLiteral("RueckBKtoDlg"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("EditBitBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_neu = Fensterteile::barButton(bar, this, QStringLiteral("NeuBitBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    m_ok->setDefault(true);

    auto* kopf = new QLabel(QStringLiteral("Liste der Bestandskonten"), this);
    kopf->setObjectName(QStringLiteral("LabelUeberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    Dataset& ds = m_konten->RueckKontIBDataSet;
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridRueckBKto"), ds);
    Fensterteile::gridSetupVerbinden(m_grid);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(kopf);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_status);
    resize(640, 482);
    TVars::ApplySizeRules(this, QSize(640, 482));

    m_editor = new TRueckKtoEdDlg(*m_konten, this);
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBitBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EditBitBtnClick(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBitBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DelBitBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(134); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] {
                if (AuswahlModus)
                    OKBtnClick();
                else
                    EditBitBtnClick();
            }));
    Fensterteile::zeileVerbinden(m_grid, ds);
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);
}

TRueckBKtoDlg::~TRueckBKtoDlg()
{
    TVars::SaveGridOptions(m_grid);
}

int TRueckBKtoDlg::anzahl() const { return m_konten->RueckKontIBDataSet.recordCount(); }

void TRueckBKtoDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_editor->setWindowTitle(windowTitle());
    m_neu->setVisible(!AuswahlModus);
    m_loeschen->setVisible(!AuswahlModus);
    m_abbruch->setVisible(AuswahlModus);
    m_ok->setText(AuswahlModus ? QStringLiteral("&Auswahl") : QStringLiteral("&Zurück"));
    m_konten->oeffnen(ONR, RueckPos);
    Dataset& ds = m_konten->RueckKontIBDataSet;
    Fensterteile::spaltenSetzen(m_grid, ds,
                                {{QStringLiteral("KNR"), QStringLiteral("Konto")},
                                 {QStringLiteral("BEZ"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("BEZ2"), QStringLiteral("Zusatz")},
                                 {QStringLiteral("BLZ"), QStringLiteral("BLZ")},
                                 {QStringLiteral("KONTO"), QStringLiteral("Konto-Nr.")},
                                 {QStringLiteral("BANK"), QStringLiteral("Bank")}});
    if (!ds.isEmpty())
        ds.first();
    statusZeigen();
    m_grid->setFocus();
}

void TRueckBKtoDlg::statusZeigen()
{
    if (AuswahlModus)
        m_status->setText(QStringLiteral(" Sie buchen Rücklagen. Bitte wählen Sie das verwendete Rücklagen-Bestandskonto "
                                         "(Festgeld, Sparbuch etc.) aus."));
    else if (ZinsModus)
        m_status->setText(QStringLiteral(" Klicken Sie auf den Schalter Bearbeiten, um Zinsen, ZASt, Solidaritätszuschlag "
                                         "etc. einzugeben."));
    else
        m_status->setText(QStringLiteral(" Anzahl: ") + QString::number(anzahl()));
}

bool TRueckBKtoDlg::leerMelden()
{
    if (!m_konten->RueckKontIBDataSet.isEmpty())
        return false;
    TaskMsgDlg(Vars ? Vars->MsgListeLeer : QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), {}, TaskOK,
               MsgKind::Information);
    return true;
}

void TRueckBKtoDlg::OKBtnClick()
{
    Dataset& ds = m_konten->RueckKontIBDataSet;
    if (AuswahlModus && ds.isEmpty()) {
        MsgDlg(kMsgKeinBestandskonto, MsgKind::Information);
        return;
    }
    if (!ds.isEmpty()) {
        NR = ds.value(QStringLiteral("NR")).toInt();
        KNR = ds.value(QStringLiteral("KNR")).toInt();
        BANK = Fensterteile::feld(ds, QStringLiteral("BANK"));
        KONTO = Fensterteile::feld(ds, QStringLiteral("KONTO"));
        BLZ = Fensterteile::feld(ds, QStringLiteral("BLZ"));
        BIC = Fensterteile::feld(ds, QStringLiteral("BIC"));
        IBAN = Fensterteile::feld(ds, QStringLiteral("IBAN"));
    }
    accept();
}

void TRueckBKtoDlg::NeuBitBtnClick()
{
    m_editor->setAbrechnenAktiv(false, false);
    if (ZinsModus)
        MsgDlg(QStringLiteral("Hinweis: Geben Sie anschliessend die Daten des neuen Rücklagen-Bestandskontos ein und klicken "
                              "Sie auf \"Speichern\".\nDanach können Sie auf \"Bearbeiten\" klicken, um Zinsen, ZASt. etc. zu buchen."),
               MsgKind::Information);
    m_editor->ONR = ONR;
    m_editor->RueckPos = RueckPos;
    m_editor->WDatum = WDatum;
    if (m_editor->ExecuteNew())
        m_konten->RueckKontIBDataSet.refresh();
    statusZeigen();
    m_grid->setFocus();
}

void TRueckBKtoDlg::EditBitBtnClick()
{
    if (leerMelden())
        return;
    m_editor->setAbrechnenAktiv(ZinsModus, true);
    m_editor->ONR = ONR;
    m_editor->RueckPos = RueckPos;
    m_editor->WDatum = WDatum;
    m_editor->ExecuteEdit();
    m_grid->setFocus();
}

void TRueckBKtoDlg::DelBitBtnClick()
{
    if (leerMelden())
        return;
    Dataset& ds = m_konten->RueckKontIBDataSet;
    const QString bez = Fensterteile::feld(ds, QStringLiteral("BEZ"));
    const QString nein = m_konten->loeschenPruefen(ONR, RueckPos, ds.value(QStringLiteral("KNR")).toInt(), bez);
    if (!nein.isEmpty()) {
        MsgDlg(nein, MsgKind::Information);
        return;
    }
    if (MsgDlg(Ruecklagenbestandskonten::loeschenFrage(bez), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    UnitOfWork uow(m_db);
    ds.remove();
    uow.commit();
    statusZeigen();
}

void TRueckBKtoDlg::PrintBitBtnClick()
{
    if (m_datumszeile.isEmpty())
        m_datumszeile = QStringLiteral("Abgerechnet am ") + QLocale(QLocale::German).toString(QDate::currentDate(), QLocale::ShortFormat);
    QDate von = Vars ? Vars->DatumVon : QDate(), bis = Vars ? Vars->DatumBis : QDate();
    // Without a report period the current calendar year is printed.
    if (!von.isValid() || !bis.isValid() || bis < von) {
        von = QDate(QDate::currentDate().year(), 1, 1);
        bis = QDate(QDate::currentDate().year(), 12, 31);
    }
    auto zeilen = std::make_shared<report::ReportRows>(m_konten->buchungsliste(ONR, von, bis, RueckPos, WDatum));
    const QLocale de(QLocale::German);
    const QString zeitraum = QStringLiteral("Zeitraum: ") + de.toString(von, QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
        + de.toString(bis, QStringLiteral("dd.MM.yyyy"));
    const QString position = m_db.scalar(QStringLiteral("select NAME from RUECKPOS where NR = :NR"), {{QStringLiteral("NR"), RueckPos}})
                                 .toString()
                                 .trimmed();
    report::Berichtstexte.BerichtTitel = ZinsModus ? QStringLiteral("Rücklagen-Bestandskonten: Buchungen nach Valuta")
                                                   : QStringLiteral("Buchungen der Rücklagen-Bestandskonten");
    report::Berichtstexte.BerichtHaus = QStringLiteral("Haus ") + (Vars && Vars->AktONR == ONR ? Vars->AktHausText : QString::number(ONR))
        + QStringLiteral(", Rücklagenposition ") + position;
    report::Berichtstexte.BerichtZeitraum = zeitraum;
    const QString datum = m_datumszeile;
    const report::ReportBinder binder = [zeilen, datum](report::Report& r) {
        r.setDataSource(QStringLiteral("RUECKLBUCH"), zeilen.get());
        if (report::ReportElement* e = r.layout().element(QStringLiteral("DatumZeile")))
            e->text = datum;
    };
    const QString typ = ZinsModus ? QStringLiteral("TRueckBktoBuch") : QStringLiteral("TRueckBKto");
    if (berichtDrucken)
        berichtDrucken(typ, binder);
    else
        berichtWaehlen(typ, binder, this);
}

void TRueckBKtoDlg::done(int r)
{
    Dataset& ds = m_konten->RueckKontIBDataSet;
    if (ds.isEditing())
        ds.cancel();
    ds.close();
    m_db.commitRetaining();
    QDialog::done(r);
}

}

#include "correspondence/ui/TNachweisExpDlg.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportOutput.h"
#include "core/ui/TEnterEdit.h"
#include "correspondence/Ordnerbaum.h"
#include "core/ui/DialogParts.h"
#include "core/ui/DialogBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace domv {

TNachweisExpDlg* NachweisExpDlg = nullptr;

namespace {
const QString kAbschnitt = QStringLiteral("VOREINSTELLUNGEN");
}

TNachweisExpDlg::TNachweisExpDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("NachweisExpDlg"));
    setWindowTitle(QStringLiteral("Nachweis"));
    DialogParts::helpKey(this, 485);
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* weiter = addBarButton(bar, this, QStringLiteral("WeiterBtn"), QStringLiteral("&Weiter"), QKeySequence(QStringLiteral("Ctrl+W")));
    auto* abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch(1);
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral("&Hilfe"));
    lay->addLayout(bar);

    m_kopf = new QLabel(this);
    m_kopf->setObjectName(QStringLiteral("LabelKopf"));
    QFont fett = m_kopf->font();
    fett.setBold(true);
    m_kopf->setFont(fett);
    lay->addWidget(m_kopf);

    auto* g = new QGridLayout;
    int zeile = 0;
    g->addWidget(new QLabel(QStringLiteral("Datum:"), this), zeile, 0);
    auto* datumZeile = new QHBoxLayout;
    m_datum = new QDateEdit(QDate::currentDate(), this);
    m_datum->setObjectName(QStringLiteral("DatumEdit"));
    m_datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_datum->setCalendarPopup(true);
    datumZeile->addWidget(m_datum);
    m_wotag = new QLabel(this);
    m_wotag->setObjectName(QStringLiteral("LabelWotag"));
    datumZeile->addWidget(m_wotag);
    datumZeile->addStretch(1);
    g->addLayout(datumZeile, zeile++, 1);
    g->addWidget(new QLabel(QStringLiteral("Bearbeiter:"), this), zeile, 0);
    m_bearbeiter = new QComboBox(this);
    m_bearbeiter->setObjectName(QStringLiteral("BearbCBox"));
    g->addWidget(m_bearbeiter, zeile++, 1);
    g->addWidget(new QLabel(QStringLiteral("Betreff:"), this), zeile, 0);
    m_betreff = new TEnterEdit(this);
    m_betreff->setObjectName(QStringLiteral("BetreffEdit"));
    m_betreff->setMaxLength(80);
    g->addWidget(m_betreff, zeile++, 1);
    g->addWidget(new QLabel(QStringLiteral("Bemerkung:"), this), zeile, 0, Qt::AlignTop);
    m_bemerkung = new QPlainTextEdit(this);
    m_bemerkung->setObjectName(QStringLiteral("BemerkungMemo"));
    m_bemerkung->setTabChangesFocus(true);
    m_bemerkung->setFixedHeight(80);
    g->addWidget(m_bemerkung, zeile++, 1);
    g->addWidget(new QLabel(QStringLiteral("Ordner:"), this), zeile, 0);
    m_ordner = new QComboBox(this);
    m_ordner->setObjectName(QStringLiteral("OrdnerCBox"));
    m_ordner->setMaxVisibleItems(20);
    g->addWidget(m_ordner, zeile++, 1);
    g->setColumnStretch(1, 1);
    lay->addLayout(g);

    m_formatPanel = new QWidget(this);
    m_formatPanel->setObjectName(QStringLiteral("PanelDateiformat"));
    auto* f = new QGridLayout(m_formatPanel);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(new QLabel(QStringLiteral("Dateiformat:"), m_formatPanel), 0, 0);
    m_format = new QComboBox(m_formatPanel);
    m_format->setObjectName(QStringLiteral("DateiformatCBox"));
    m_format->addItems(NachweisExpWerte::endungen());
    m_format->setCurrentIndex(0);
    f->addWidget(m_format, 0, 1, Qt::AlignLeft);
    auto* notiz = new QLabel(QStringLiteral("Dokument wird in den Nachweisordner exportiert und dem Nachweis automatisch zugeordnet"),
                             m_formatPanel);
    notiz->setWordWrap(true);
    f->addWidget(notiz, 1, 0, 1, 2);
    lay->addWidget(m_formatPanel);

    m_internet = new QCheckBox(QStringLiteral("Das Dokument im Internet veröffentlichen"), this);
    m_internet->setObjectName(QStringLiteral("CheckBoxInternet"));
    m_internet->setVisible(false);
    lay->addWidget(m_internet);
    lay->addStretch(1);

    connect(weiter, &QPushButton::clicked, this, &TNachweisExpDlg::weiter);
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(485); });
    connect(m_datum, &QDateEdit::dateChanged, this, &TNachweisExpDlg::datumGeaendert);
    datumGeaendert();
    resize(480, 420);
}

TNachweisExpDlg::~TNachweisExpDlg()
{
    if (NachweisExpDlg == this)
        NachweisExpDlg = nullptr;
    if (!m_geladen)
        return;
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(kAbschnitt, QStringLiteral("NWEXP_BEARB"), m_bearbeiter->currentText());
    ini.writeInteger(kAbschnitt, QStringLiteral("NWEXP_IDX"), std::max(0, m_ordner->currentIndex()));
    ini.writeInteger(kAbschnitt, QStringLiteral("NWEXP_NR"), m_ordner->currentData().toInt());
}

void TNachweisExpDlg::laden()
{
    const IniFile ini(TVars::DomvIniFileName());
    // The choices of the last run stay while the dialog lives; the stored ones are
    // the start.
    const QString bearb = m_geladen ? m_bearbeiter->currentText() : ini.readString(kAbschnitt, QStringLiteral("NWEXP_BEARB"));
    const int idx = m_geladen ? m_ordner->currentIndex() : ini.readInteger(kAbschnitt, QStringLiteral("NWEXP_IDX"));
    // The folder by its number: one added meanwhile never shifts the choice.
    const int nr = m_geladen ? m_ordner->currentData().toInt() : ini.readInteger(kAbschnitt, QStringLiteral("NWEXP_NR"), -1);

    QStringList namen;
    if (Vars)
        Vars->LoadStatusMemo(namen, QStringLiteral("TERMBEAR"), m_db);
    m_bearbeiter->clear();
    m_bearbeiter->addItems(namen);
    const int b = m_bearbeiter->findText(bearb);
    m_bearbeiter->setCurrentIndex(b >= 0 ? b : (namen.isEmpty() ? -1 : 0));

    m_ordner->clear();
    m_ordner->addItem(QStringLiteral("< bitte auswählen>"), 0);
    for (const OrdnerZeile& z : Ordnerbaum(m_db, Ordnerbaum::Art::Archiv).ordnerNachName())
        m_ordner->addItem(z.bez, z.nr);
    const int perNr = nr > 0 ? m_ordner->findData(nr) : -1;
    m_ordner->setCurrentIndex(perNr > 0 ? perNr : (nr < 0 && idx > 0 && idx < m_ordner->count() ? idx : 0));
    m_geladen = true;
}

void TNachweisExpDlg::setDateiformatSichtbar(bool sichtbar)
{
    m_formatPanel->setVisible(sichtbar);
}

void TNachweisExpDlg::setInternetSichtbar(bool sichtbar)
{
    m_internet->setVisible(sichtbar);
}

void TNachweisExpDlg::setBetreffNurLesen(bool nurLesen)
{
    m_betreff->setReadOnly(nurLesen);
    m_bemerkung->setReadOnly(nurLesen);
}

bool TNachweisExpDlg::Execute(const QString& betreff, const QString& bemerkung, int anzahl)
{
    laden();
    m_kopf->setText(QStringLiteral("Nachweis für ") + QString::number(anzahl) + QStringLiteral(" ausgewählte Empfänger automatisch erzeugen"));
    m_betreff->setText(betreff);
    m_bemerkung->setPlainText(bemerkung);
    m_betreff->setFocus();
    return exec() == QDialog::Accepted;
}

void TNachweisExpDlg::datumGeaendert()
{
    m_wotag->setText(report::weekdayShort(m_datum->date()));
}

void TNachweisExpDlg::weiter()
{
    const int ordnerNr = m_ordner->currentData().toInt();
    const QString fehler = NachweisExpWerte::pruefen(m_betreff->text(), ordnerNr);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        (m_betreff->text().trimmed().isEmpty() ? static_cast<QWidget*>(m_betreff) : m_ordner)->setFocus();
        return;
    }
    NachweisExpWerte w;
    w.datum = m_datum->date();
    w.wotag = report::weekdayShort(w.datum);
    w.bearbeiter = m_bearbeiter->currentText();
    w.betreff = m_betreff->text().trimmed();
    w.bemerkung = m_bemerkung->toPlainText();
    w.ordnerNr = ordnerNr;
    w.internet = m_internet->isVisibleTo(this) && m_internet->isChecked();
    w.endung = m_format->currentText();
    w.dateiname = NachweisExpWerte::dateinameFuer(w.betreff, w.endung);
    w.format = NachweisExpWerte::speicherformat(w.endung);
    m_werte = w;
    accept();
}

void TNachweisExpDlg::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

}

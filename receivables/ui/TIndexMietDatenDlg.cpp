#include "receivables/ui/TIndexMietDatenDlg.h"

#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Indexmietanpassung.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

namespace indexvertrag {
const QString kVorgabe = QStringLiteral("Indexmiete");
bool jn(const QVariant& v) { return v.toString().trimmed().toUpper() == u"J"; }
QString jn(bool b) { return b ? QStringLiteral("J") : QStringLiteral("N"); }
}
using indexvertrag::jn;
using indexvertrag::kVorgabe;

const QStringList TIndexMietDatenDlg::kIndexArten{
    QStringLiteral("Verbraucherpreisindex für Deutschland = VPI (früher: aller privaten Haushalte für Deutschland insgesamt)"),
    QStringLiteral("aller privaten Haushalte - Früheres Bundesgebiet"),
    QStringLiteral("von 4-Personen-Haushalten von Beamten und Angestellten mit höherem Einkommen - Früheres Bundesgebiet"),
    QStringLiteral("von 4-Personen-Haushalten von Arbeitern und Angestellten mit mittlerem Einkommen - Früheres Bundesgebiet"),
    QStringLiteral("von 2-Personen-Rentnerhaushalten mit geringem Einkommen - Früheres Bundesgebiet"),
    QStringLiteral("aller privaten Haushalte - Neue Länder und Berlin Ost"),
    QStringLiteral("von 4-Personen-Haushalten von Beamten und Angestellten mit höherem Einkommen - Neue Länder und Berlin Ost"),
    QStringLiteral("von 4-Personen-Haushalten von Arbeitern und Angestellten mit mittlerem Einkommen - Neue Länder und Berlin Ost"),
    QStringLiteral("von 2-Personen-Rentnerhaushalten mit geringem Einkommen - Neue Länder und Berlin Ost")};

TIndexMietDatenDlg::TIndexMietDatenDlg(QVariantMap& felder, const Dataset& basis, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_felder(felder)
    , m_basis(basis)
{
    setObjectName(QStringLiteral("IndexMietDatenDlg"));
    setWindowTitle(QStringLiteral("Daten zum Indexmietvertrag"));
    aufbauen();
    TVars::ApplyVistaLook(this);
}

TIndexMietDatenDlg::~TIndexMietDatenDlg() = default;

QDate TIndexMietDatenDlg::heute() const { return Heute.isValid() ? Heute : QDate::currentDate(); }

void TIndexMietDatenDlg::aufbauen()
{
    auto* bar = new QHBoxLayout;
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QKeySequence(QStringLiteral("Ctrl+Z")));
    ok->setToolTip(QStringLiteral("Fenster schließen"));
    QPushButton* laden = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonLoad"), QStringLiteral("Voreinstellung laden"));
    QPushButton* speichern = Fensterteile::barButton(bar, this, QStringLiteral("dxBarButtonSave"), QStringLiteral("Als Voreinstellung speichern"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    auto* g = new QGridLayout;
    m_index = new QComboBox(this);
    m_index->setObjectName(QStringLiteral("cxComboBoxIndex"));
    m_index->addItems(kIndexArten);
    m_index->setMinimumWidth(420);
    m_monat = new QComboBox(this);
    m_monat->setObjectName(QStringLiteral("cxComboBoxIndexAltMonat"));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(Indexmietanpassung::monatsname(m), m);
    m_jahr = new QComboBox(this);
    m_jahr->setObjectName(QStringLiteral("cxComboBoxIndexAltJahr"));
    for (int j = 1913; j <= heute().year() + 5; ++j)
        m_jahr->addItem(QString::number(j), j);
    auto* gueltig = new QHBoxLayout;
    gueltig->addWidget(m_monat);
    gueltig->addWidget(m_jahr);
    gueltig->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Preisindex für Lebenshaltung:"), this), 0, 0);
    g->addWidget(m_index, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Gültigkeit der Wertsicherungsklausel:"), this), 1, 0);
    g->addLayout(gueltig, 1, 1, 1, 3);
    auto* hinweis = new QLabel(QStringLiteral("(Gültigkeit laut Vertrag. Wenn bereits Anpassungen stattgefunden haben, dann Monat und Jahr der letzten "
                                              "Mietanpassung.)"),
                               this);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis, 2, 1, 1, 3);

    auto* art = new QGroupBox(QStringLiteral("Berechnungsweise:"), this);
    auto* av = new QVBoxLayout(art);
    m_proz = new QRadioButton(QStringLiteral("Veränderungsrate in Prozent (zwischen Indexstand der letzten Anpassung und aktuellem Indexstand)"), art);
    m_proz->setObjectName(QStringLiteral("cxRadioButtonProz"));
    m_schwelle = new QRadioButton(QStringLiteral("Schwellenwertberechnung (erst Anpassen, wenn der neue Indexstand sich um mehr als x Prozent oder "
                                                 "Punkte verändert hat)"),
                                  art);
    m_schwelle->setObjectName(QStringLiteral("cxRadioButtonSchwelle"));
    av->addWidget(m_proz);
    av->addWidget(m_schwelle);

    auto* sg = new QGridLayout;
    auto* bezogen = new QLabel(QStringLiteral("Berechnung bezogen auf:"), art);
    auto* pp = new QWidget(art);
    auto* ppl = new QHBoxLayout(pp);
    ppl->setContentsMargins(0, 0, 0, 0);
    m_prozent = new QRadioButton(QStringLiteral("Prozent"), pp);
    m_prozent->setObjectName(QStringLiteral("cxRadioButtonProzent"));
    m_punkte = new QRadioButton(QStringLiteral("Punkte"), pp);
    m_punkte->setObjectName(QStringLiteral("cxRadioButtonPunkte"));
    ppl->addWidget(m_prozent);
    ppl->addWidget(m_punkte);
    ppl->addStretch();
    m_basisLabel = new QLabel(QStringLiteral("Basisjahr:"), art);
    m_basisjahr = new QComboBox(art);
    m_basisjahr->setObjectName(QStringLiteral("cxComboBoxBasisJahr"));
    auto* beiLabel = new QLabel(QStringLiteral("Eine Mietanpassung soll erfolgen bei:"), art);
    m_erreichen = new QComboBox(art);
    m_erreichen->setObjectName(QStringLiteral("cxComboBoxErreichenUeberschreiten"));
    m_erreichen->addItems({QStringLiteral("Erreichen des Schwellenwertes"), QStringLiteral("Überschreiten/Unterschreiten des Schwellenwertes")});
    auto* erfLabel = new QLabel(QStringLiteral("Für Mietanpassung erforderlich:"), art);
    m_diff = new TNumberEdit(art);
    m_diff->setObjectName(QStringLiteral("DBEdit1"));
    m_diff->setDisplayFormat(QStringLiteral("0.00"));
    m_diff->setMaximumWidth(90);
    m_einheit = new QLabel(QStringLiteral("Prozent"), art);
    sg->addWidget(bezogen, 0, 0);
    sg->addWidget(pp, 0, 1, 1, 2);
    sg->addWidget(m_basisLabel, 1, 0);
    sg->addWidget(m_basisjahr, 1, 1);
    sg->addWidget(beiLabel, 2, 0);
    sg->addWidget(m_erreichen, 2, 1, 1, 2);
    sg->addWidget(erfLabel, 3, 0);
    sg->addWidget(m_diff, 3, 1);
    sg->addWidget(m_einheit, 3, 2);
    sg->setColumnStretch(3, 1);
    av->addLayout(sg);
    m_schwellenTeile = {bezogen, pp, m_basisLabel, m_basisjahr, beiLabel, m_erreichen, erfLabel, m_diff, m_einheit};

    m_zuletzt = new QLabel(this);
    m_zuletzt->setObjectName(QStringLiteral("cxLabelZuletztAngepasst"));
    auto* zl = new QHBoxLayout;
    zl->addWidget(new QLabel(QStringLiteral("Zuletzt angepasst mit Domvira:"), this));
    zl->addWidget(m_zuletzt, 1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addLayout(g);
    v->addWidget(art);
    v->addLayout(zl);
    v->addStretch();

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(laden, &QPushButton::clicked, this, [this] { dxBarButtonLoadClick(); });
    connect(speichern, &QPushButton::clicked, this, [this] { dxBarButtonSaveClick(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(516); });
    connect(m_index, &QComboBox::currentIndexChanged, this, [this] { cxComboBoxIndexPropertiesEditValueChanged(); });
    for (QRadioButton* r : {m_proz, m_schwelle, m_prozent, m_punkte})
        connect(r, &QRadioButton::toggled, this, [this] { cxRadioButtonProzClick(); });
}

void TIndexMietDatenDlg::basisjahreFuellen()
{
    const QString bisher = m_basisjahr->currentText();
    const int k = m_index->currentIndex();
    QList<int> jahre;
    if (m_basis.isOpen())
        for (int r = 0; r < m_basis.recordCount(); ++r) {
            const double w = m_basis.value(r, k == 0 ? QStringLiteral("VPI") : QStringLiteral("WERT%1").arg(k)).toDouble();
            if (std::lround(w) != 0)
                jahre << m_basis.value(r, QStringLiteral("JAHR")).toInt();
        }
    std::sort(jahre.begin(), jahre.end());
    QSignalBlocker b(m_basisjahr);
    m_basisjahr->clear();
    for (int j : jahre)
        m_basisjahr->addItem(QString::number(j), j);
    m_basisjahr->setCurrentIndex(m_basisjahr->findText(bisher));
}

void TIndexMietDatenDlg::freigeben()
{
    const bool schwelle = m_schwelle->isChecked();
    for (QWidget* w : m_schwellenTeile)
        w->setEnabled(schwelle);
    m_basisLabel->setVisible(m_punkte->isChecked());
    m_basisjahr->setVisible(m_punkte->isChecked());
    m_einheit->setText(m_punkte->isChecked() ? QStringLiteral("Punkte") : QStringLiteral("Prozent"));
}

void TIndexMietDatenDlg::FormShow()
{
    const IniFile ini(TVars::DomvIniFileName());
    auto leer = [this](const char* f) { return m_felder.value(QLatin1String(f)).toString().trimmed().isEmpty(); };
    if (leer("IM_INDEX"))
        m_felder[QStringLiteral("IM_INDEX")] = ini.readInteger(kVorgabe, QStringLiteral("IM_INDEX"), 0);
    if (leer("IM_PROZMETHODE"))
        m_felder[QStringLiteral("IM_PROZMETHODE")] = ini.readString(kVorgabe, QStringLiteral("IM_IPROZMETHODE"), QStringLiteral("J"));
    if (leer("IM_PROZ_SCHWELLE"))
        m_felder[QStringLiteral("IM_PROZ_SCHWELLE")] = ini.readString(kVorgabe, QStringLiteral("IM_IPROZ_SCHWELLE"), QStringLiteral("J"));
    if (leer("IM_BASISJAHR"))
        m_felder[QStringLiteral("IM_BASISJAHR")] = ini.readString(kVorgabe, QStringLiteral("IM_BASISJAHR"), QStringLiteral("2005")).toInt();
    if (leer("IM_DIFF"))
        m_felder[QStringLiteral("IM_DIFF")] = ini.readFloat(kVorgabe, QStringLiteral("IM_DIFF"), 10.0);
    if (leer("IM_ERREICHEN"))
        m_felder[QStringLiteral("IM_ERREICHEN")] = ini.readString(kVorgabe, QStringLiteral("IM_ERREICHEN"), QStringLiteral("J"));
    if (leer("IM_MONAT") || leer("IM_JAHR")) {
        const QDate beginn = m_felder.value(QStringLiteral("VBEGINN")).toDate();
        const QDate d = beginn.isValid() ? beginn : heute();
        m_felder[QStringLiteral("IM_MONAT")] = d.month();
        m_felder[QStringLiteral("IM_JAHR")] = d.year();
    }

    {
        QSignalBlocker b(m_index);
        m_index->setCurrentIndex(std::clamp(m_felder.value(QStringLiteral("IM_INDEX")).toInt(), 0, 8));
    }
    basisjahreFuellen();
    (jn(m_felder.value(QStringLiteral("IM_PROZ_SCHWELLE"))) ? m_proz : m_schwelle)->setChecked(true);
    (jn(m_felder.value(QStringLiteral("IM_PROZMETHODE"))) ? m_prozent : m_punkte)->setChecked(true);
    m_basisjahr->setCurrentIndex(m_basisjahr->findText(QString::number(m_felder.value(QStringLiteral("IM_BASISJAHR")).toInt())));
    m_erreichen->setCurrentIndex(jn(m_felder.value(QStringLiteral("IM_ERREICHEN"))) ? 0 : 1);
    m_diff->setValue(m_felder.value(QStringLiteral("IM_DIFF")).toDouble());
    m_diff->ShowValue();
    const int monat = m_felder.value(QStringLiteral("IM_MONAT")).toInt();
    const int jahr = m_felder.value(QStringLiteral("IM_JAHR")).toInt();
    m_monat->setCurrentIndex(std::clamp(monat, 1, 12) - 1);
    int ji = m_jahr->findData(jahr);
    if (ji < 0 && jahr > 0) {
        m_jahr->addItem(QString::number(jahr), jahr);
        ji = m_jahr->count() - 1;
    }
    m_jahr->setCurrentIndex(ji);
    const double erh = m_felder.value(QStringLiteral("IM_ERHPROZ")).toDouble();
    m_zuletzt->setText(erh != 0.0 ? QStringLiteral("Im ") + Indexmietanpassung::monatsname(std::clamp(monat, 1, 12)) + u' ' + QString::number(jahr)
                                        + QStringLiteral(" um ") + formatFloat(QStringLiteral("0.0%"), erh)
                                  : QStringLiteral("Noch keine Anpassung durchgeführt. Anpassung in Stammdaten-Weitere Funktionen-Anpassungen (Indexmieten)"));
    freigeben();
}

int TIndexMietDatenDlg::exec()
{
    FormShow();
    return QDialog::exec();
}

bool TIndexMietDatenDlg::FormCloseQuery()
{
    m_diff->ParseText();
    if (m_punkte->isChecked() && m_basisjahr->currentIndex() < 0) {
        MsgDlg(QStringLiteral("Bitte ein Basisjahr auswählen."), MsgKind::Information);
        m_basisjahr->setFocus();
        return false;
    }
    if (!(m_diff->Value() > 0)) {
        MsgDlg(QStringLiteral("Bitte einen Wert größer Null eingeben."), MsgKind::Information);
        m_diff->setFocus();
        return false;
    }
    m_felder[QStringLiteral("IM_INDEX")] = m_index->currentIndex();
    m_felder[QStringLiteral("IM_PROZ_SCHWELLE")] = jn(m_proz->isChecked());
    m_felder[QStringLiteral("IM_PROZMETHODE")] = jn(m_prozent->isChecked());
    if (m_punkte->isChecked())
        m_felder[QStringLiteral("IM_BASISJAHR")] = m_basisjahr->currentData().toInt();
    m_felder[QStringLiteral("IM_ERREICHEN")] = jn(m_erreichen->currentIndex() == 0);
    m_felder[QStringLiteral("IM_DIFF")] = m_diff->Value();
    m_felder[QStringLiteral("IM_MONAT")] = m_monat->currentIndex() + 1;
    m_felder[QStringLiteral("IM_JAHR")] = m_jahr->currentData().toInt();
    return true;
}

void TIndexMietDatenDlg::done(int)
{
    if (!FormCloseQuery())
        return;
    QDialog::done(QDialog::Accepted);
}

void TIndexMietDatenDlg::cxComboBoxIndexPropertiesEditValueChanged()
{
    basisjahreFuellen();
}

void TIndexMietDatenDlg::cxRadioButtonProzClick()
{
    freigeben();
}

void TIndexMietDatenDlg::dxBarButtonLoadClick()
{
    const IniFile ini(TVars::DomvIniFileName());
    m_index->setCurrentIndex(std::clamp(ini.readInteger(kVorgabe, QStringLiteral("IM_INDEX"), 0), 0, 8));
    (jn(ini.readString(kVorgabe, QStringLiteral("IM_IPROZMETHODE"), QStringLiteral("J"))) ? m_prozent : m_punkte)->setChecked(true);
    m_basisjahr->setCurrentIndex(m_basisjahr->findText(ini.readString(kVorgabe, QStringLiteral("IM_BASISJAHR"), QStringLiteral("2005"))));
    m_erreichen->setCurrentIndex(jn(ini.readString(kVorgabe, QStringLiteral("IM_ERREICHEN"), QStringLiteral("J"))) ? 0 : 1);
    m_diff->setValue(ini.readFloat(kVorgabe, QStringLiteral("IM_DIFF"), 10.0));
    m_diff->ShowValue();
    freigeben();
}

void TIndexMietDatenDlg::dxBarButtonSaveClick()
{
    m_diff->ParseText();
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kVorgabe, QStringLiteral("IM_INDEX"), m_index->currentIndex());
    ini.writeString(kVorgabe, QStringLiteral("IM_IPROZMETHODE"), jn(m_prozent->isChecked()));
    ini.writeString(kVorgabe, QStringLiteral("IM_BASISJAHR"), m_basisjahr->currentText());
    ini.writeString(kVorgabe, QStringLiteral("IM_DIFF"), QString::number(m_diff->Value()));
    ini.writeString(kVorgabe, QStringLiteral("IM_ERREICHEN"), jn(m_erreichen->currentIndex() == 0));
    MsgDlg(QStringLiteral("Voreinstellungen gespeichert. Sie können für gleiche Mietverträge in anderen Wohnungen geladen werden."), MsgKind::Information);
}

}

#include "correspondence/ui/TtxTabelleDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace {
QString punkte(double wert)
{
    return QString::number(wert, 'f', wert == int(wert) ? 0 : 1).replace(u'.', u',');
}
}

TtxTabelleDlg::TtxTabelleDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("txTabelleDlg"));
    setWindowTitle(QStringLiteral("Tabelleneigenschaften"));
    const QTextTableFormat f = m_tx.TableFormat();
    const QString einheit = TxRoutinen::TxDlgUnit() == 2 ? QStringLiteral(" (cm)") : QStringLiteral(" (Zoll)");
    m_rahmen = new QComboBox(this);
    m_rahmen->setObjectName(QStringLiteral("RahmenCBox"));
    m_rahmen->setEditable(true);
    m_rahmen->setInsertPolicy(QComboBox::NoInsert);
    m_rahmen->addItems({QStringLiteral("0"), QStringLiteral("0,5"), QStringLiteral("1"), QStringLiteral("1,5"), QStringLiteral("2"),
                        QStringLiteral("3")});
    m_rahmen->setCurrentText(punkte(f.border()));
    m_abstand = new QLineEdit(TxRoutinen::Twips2DlgString(qRound(f.cellPadding() * TxDokument::kTwipsProPunkt)), this);
    m_abstand->setObjectName(QStringLiteral("AbstandEdit"));
    const QTextLength w = f.width();
    m_breite = new QLineEdit(QString::number(w.type() == QTextLength::PercentageLength ? qRound(w.rawValue()) : 100), this);
    m_breite->setObjectName(QStringLiteral("BreiteEdit"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Rahmenbreite (pt):"), m_rahmen);
    form->addRow(QStringLiteral("&Zellenabstand innen") + einheit + u':', m_abstand);
    form->addRow(QStringLiteral("&Breite (% der Textbreite):"), m_breite);
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    TVars::ApplyVistaLook(this);
}

void TtxTabelleDlg::OKBtnClick()
{
    const QString rahmenText = m_rahmen->currentText();
    const double rahmen = TxRoutinen::DlgString2Float(rahmenText);
    if (!TxRoutinen::istDlgZahl(rahmenText) || rahmen < 0 || rahmen > 10) {
        MsgDlg(QStringLiteral("Bitte eine Rahmenbreite von 0 bis 10 pt eingeben."), MsgKind::Information);
        return;
    }
    if (!TxRoutinen::istDlgZahl(m_abstand->text()) || TxRoutinen::DlgString2Twips(m_abstand->text()) < 0) {
        MsgDlg(QStringLiteral("Bitte den Zellenabstand als Zahl ab 0 eingeben."), MsgKind::Information);
        return;
    }
    bool ok = false;
    const int breite = m_breite->text().trimmed().toInt(&ok);
    if (!ok || breite < 10 || breite > 100) {
        MsgDlg(QStringLiteral("Bitte eine Breite von 10 bis 100 % eingeben."), MsgKind::Information);
        return;
    }
    QTextTableFormat f = m_tx.TableFormat();
    f.setBorder(rahmen);
    f.setCellPadding(TxRoutinen::DlgString2Twips(m_abstand->text()) / double(TxDokument::kTwipsProPunkt));
    f.setWidth(QTextLength(QTextLength::PercentageLength, breite));
    m_tx.setTableFormat(f);
    accept();
}

}

#pragma once
#include "correspondence/Ordnerbefehle.h"

class QWidget;

namespace domv {

// The folder commands' dialogs as windows: each made, shown modally and released.
class OrdnerDialogeFenster : public OrdnerDialoge {
public:
    OrdnerDialogeFenster(Database& db, QWidget* parent);
    void umbenennen(Ordnerbaum::Art art, int nr, OrdnerbaumModell& aufrufer) override;
    std::optional<QString> neuerOrdner(const QString& hauptgruppe) override;
    std::optional<std::pair<QString, QString>> neueHauptgruppe() override;
    std::optional<OrdnerZeile> verschieben(Ordnerbaum::Art art, int von) override;

private:
    Database& m_db;
    QWidget* m_parent;
};

}

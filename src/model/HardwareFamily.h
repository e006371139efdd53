#pragma once
// The hardware families of the four device kinds: one mechanism, the kinds told apart by a table.
#include "model/KeyedCollection.h"

#include <QVariant>

enum class FamilyKind { Concentrateur, Repeteur, ModFinal, Nodarra };

struct FamilyKindRules
{
    bool defaultCommentIsText30005; // else the fixed "Non défini"
    bool codeUpperCased;            // Add upper-cases the code
    bool valueStoredAsText;         // the setter converts the value to text
    bool valueReadByType;           // the getter converts by the type name
    bool paramItemExactKey;         // Item/Remove of the parameters take the stored key, strictly
};
const FamilyKindRules& rulesOf(FamilyKind kind);

// One parameter of a family.
class clsParamFamille
{
public:
    explicit clsParamFamille(FamilyKind kind) : m_kind(kind) {}
    virtual ~clsParamFamille() = default;

    qint32 lngParamId = 0;
    QString strParamCode;
    QString strParamLibelle;
    QString strParamType; // "Booléen", "Entier", or any other name for text

    // A repeater parameter stores the text of the value; Null cannot be converted (error 94).
    bool setVrtParamValue(const QVariant& value, vb::Err* err = nullptr);
    // End-module and hub parameters read back converted by the type name (compared exactly).
    bool vrtParamValue(QVariant& value, vb::Err* err = nullptr) const;
    QVariant vrtParamValue() const; // the converted value, or Empty when it does not convert
    FamilyKind kind() const { return m_kind; }

private:
    FamilyKind m_kind;
    QVariant m_value;
};

template <typename Param, FamilyKind Kind> class colParamsFamille : public KeyedCollection<Param>
{
    using Base = KeyedCollection<Param>;

public:
    using Ptr = typename Base::Ptr;
    colParamsFamille()
        : Base({rulesOf(Kind).paramItemExactKey ? KeyRule::ExactKey : KeyRule::CollectionKey,
                rulesOf(Kind).paramItemExactKey, rulesOf(Kind).paramItemExactKey})
    {
    }

    Ptr Add(qint32 id, const QString& label, const QString& code, const QString& type, const QVariant& value,
            vb::Err* err = nullptr)
    {
        auto p = std::make_shared<Param>();
        p->lngParamId = id;
        p->strParamLibelle = label;
        p->strParamCode = rulesOf(Kind).codeUpperCased ? code.toUpper() : code;
        p->strParamType = type;
        if (!p->setVrtParamValue(value, err)) return nullptr;
        return this->InsertWithId(p, id, err) ? p : nullptr;
    }

    // The first parameter whose stored code equals the code asked for, upper-cased.
    Ptr GetParamFromCode(const QString& code) const
    {
        const QString wanted = code.toUpper();
        for (const Ptr& p : this->NewEnum())
            if (p && p->strParamCode == wanted) return p;
        return nullptr;
    }
};

// A family with its parameters.
template <typename ParamCollection, FamilyKind Kind> class clsFamilleHardware
{
public:
    qint32 lngFamilleID = 0;
    QString strFamilleLibelle;
    QString strFamilleCommentaire;
    std::shared_ptr<ParamCollection> colParams;
};

QString defaultFamilyComment(FamilyKind kind);

template <typename Family, FamilyKind Kind> class colFamillesHardware : public KeyedCollection<Family>
{
public:
    using Ptr = typename KeyedCollection<Family>::Ptr;

    // comment: a text, or Null from the database; an empty or null comment takes the kind's default.
    Ptr Add(qint32 id, const QString& label, const QVariant& comment, vb::Err* err = nullptr)
    {
        auto f = std::make_shared<Family>();
        f->lngFamilleID = id;
        f->strFamilleLibelle = label;
        const bool hasText = comment.metaType().id() == QMetaType::QString && !comment.toString().isEmpty();
        f->strFamilleCommentaire = hasText ? comment.toString() : defaultFamilyComment(Kind);
        f->colParams = std::make_shared<typename decltype(f->colParams)::element_type>();
        return this->InsertWithId(f, id, err) ? f : nullptr;
    }

    // Empties each family's parameters, then removes the families.
    void RemoveAll()
    {
        for (const Ptr& family : this->NewEnum())
            if (family && family->colParams) family->colParams->RemoveAll();
        KeyedCollection<Family>::RemoveAll();
    }
};

#pragma once
// Meta-class record of a registered class: name, kind, registered parent,
// module, and an optional default creator. The parent is looked up by name so a
// class may register a parent other than its C++ base.

class MoxBaseUnknown;

class MoxMetaObject {
 public:
  typedef MoxBaseUnknown* (*Creator)();

  // Registers the record; records are kept for the life of the process.
  MoxMetaObject(const char* iClassName, int iKind, const char* iParentName,
                const char* iModuleName, Creator iCreator = nullptr);

  const char* GetClassName() const { return _className; }
  int GetKind() const { return _kind; }
  const char* GetParentName() const { return _parentName; }
  const char* GetModuleName() const { return _moduleName; }
  // The registered parent record, or null for a root or an unregistered name.
  const MoxMetaObject* GetParent() const;
  // True when this class is iClassName or registers it along its parent chain.
  bool IsKindOf(const char* iClassName) const;
  // A new default-constructed instance (one reference), or null.
  MoxBaseUnknown* Create() const { return _creator ? _creator() : nullptr; }

  // The record registered under that name, or null. Cost: one hash lookup.
  static const MoxMetaObject* Find(const char* iClassName);

 private:
  const char* _className;
  int _kind;
  const char* _parentName;
  const char* _moduleName;
  Creator _creator;
};

// In a class body: declares the meta-class operations.
#define MOX_DECLARE_CLASS(Class)                                       \
 public:                                                               \
  static const MoxMetaObject* ClassMetaObject();                       \
  const MoxMetaObject* MetaObject() const override;                    \
  const char* ClassName() const override;                              \
                                                                       \
 private:

// In one source file: registers the class with its kind, parent and module.
#define MOX_IMPLEMENT_CLASS_WITH_CREATOR(Class, Kind, ParentName, Module, CreatorFn) \
  const MoxMetaObject* Class::ClassMetaObject() {                                   \
    static const MoxMetaObject meta(#Class, Kind, ParentName, Module, CreatorFn);   \
    return &meta;                                                                   \
  }                                                                                 \
  const MoxMetaObject* Class::MetaObject() const { return ClassMetaObject(); }      \
  const char* Class::ClassName() const { return #Class; }                           \
  static const MoxMetaObject* const MoxMetaRegistration_##Class = Class::ClassMetaObject();

#define MOX_IMPLEMENT_CLASS(Class, Kind, ParentName, Module) \
  MOX_IMPLEMENT_CLASS_WITH_CREATOR(Class, Kind, ParentName, Module, nullptr)

// Same, with CreateItself building a default-constructed instance.
#define MOX_IMPLEMENT_CREATABLE_CLASS(Class, Kind, ParentName, Module)                 \
  static MoxBaseUnknown* MoxCreate_##Class() { return new Class(); }                   \
  MOX_IMPLEMENT_CLASS_WITH_CREATOR(Class, Kind, ParentName, Module, MoxCreate_##Class)

#pragma once

#include <ambrel/AmError.h>
#include <ambrel/Variant.h>
#include <ambrel/ambrel_export.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ambrel {

class AmModel;

// The one public object of the component. A host creates it, calls Initialize
// once, then designs, loads, saves and reads import models through it.
// Members appear in the order of the host interface. Booleans of the host
// interface map to bool here; the Variant keeps their 16-bit form.
// Only Initialize, NewModel and ModifyModel throw (AmError); every other member
// handles its own failures.
class AMBREL_API Ambrel {
public:
    Ambrel();
    ~Ambrel();
    Ambrel(const Ambrel&) = delete;
    Ambrel& operator=(const Ambrel&) = delete;

    // True means: the caller must not go on (the user cancelled or saving failed).
    bool IsDirtyCheck();
    void Initialize(const std::string& SoftwareKey, const std::string& SoftwareName,
                    const std::string& DefaultPath, const std::string& HelpFile);
    Variant SysCmd(const Variant& Cmd, const Variant& Arg1 = Variant::missing(),
                   const Variant& Arg2 = Variant::missing(),
                   const Variant& Arg3 = Variant::missing(),
                   const Variant& Arg4 = Variant::missing());
    bool NewModel();
    bool ModifyModel();
    bool LoadModel(const Variant& ModelFileNameArg = Variant::missing());
    // ModelFileNameArg is in/out: it receives the name chosen in the Save dialog.
    bool SaveModel(Variant& ModelFileNameArg, bool ShowDialog = false);
    bool SaveModel();

    std::string LogFile() const;
    void LogFile(const std::string& v);
    std::string ModelFile() const;
    void ModelFile(const std::string& v);
    std::string ModelDescription() const;
    void ModelDescription(const std::string& v);
    std::string SourceFile() const;
    void SourceFile(const std::string& v);
    std::string DestDBConnect() const;
    void DestDBConnect(const std::string& v);
    std::string DestDBFile() const;
    void DestDBFile(const std::string& v);
    std::string DestTable() const;
    void DestTable(const std::string& v);
    bool Append() const;
    void Append(bool v);
    bool ShowWarnings() const;
    void ShowWarnings(bool v);
    std::int16_t YY1900Cutoff() const;
    void YY1900Cutoff(std::int16_t v);

    std::int16_t ParameterPropertyCount() const;
    Variant ParameterPropertyGet(std::int16_t propertyindex) const;
    std::int16_t MarkerCount() const;
    std::int16_t MarkerPropertyCount() const;
    Variant MarkerPropertyGet(std::int16_t MarkerNo, std::int16_t propertyindex) const;
    std::int16_t FieldCount() const;
    std::int16_t FieldPropertyCount() const;
    Variant FieldPropertyGet(std::int16_t FieldNo, std::int16_t propertyindex) const;

    bool IsModelLoaded() const;

private:
    // Reaches the whole model for the component's own layers (component/DesignerModel.h).
    friend struct DesignerModel;

    std::unique_ptr<AmModel> model_;
    std::string startDirectory_;
    bool isModelLoaded_ = false;
};

} // namespace ambrel

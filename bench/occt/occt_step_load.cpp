// The speed baseline of the ISO 10303-21 benchmark: Open CASCADE's STEP reader loads a file into
// its model (no shape is transferred) and says how many entities it holds.
#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Reader.hxx>
#include <StepData_StepModel.hxx>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: occt_step_load FILE\n");
        return 2;
    }
    STEPControl_Reader reader;
    if (reader.ReadFile(argv[1]) != IFSelect_RetDone) return 1;
    std::printf("%d entities\n", reader.StepModel()->NbEntities());
    return 0;
}

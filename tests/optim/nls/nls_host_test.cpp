// nls_solver through the program: the report alone on standard output, the minimiser's end
// criterion on the add-in's own output.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

TEST(NlsSolverThroughTheProgram, PrintsTheTableAloneAndTheCriterionElsewhere) {
    const program_test::Outcome r = program_test::run_program(
        {VELQUOR_PROGRAM, "call", "nls_solver", "{\"a * t + b\"}", "{\"a\",1;\"b\",0}", "{\"t\";1;2;3}",
         "{\"y\";3;5;7.5}", "", "--caller", "17x5"},
        {{}, {{"VELQUOR_DEBUG", "1"}}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("\"Nonlinear Least Squares Solver\",\"\",\"\",\"\",\"\"\n", 0), 0u) << r.out;
    EXPECT_EQ(r.out.find("Criteria"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(" Criteria :"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("\n3,3,7.5,7.4"), std::string::npos) << r.out;
}

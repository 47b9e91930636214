# Writes the scoring code (WRITER), compiles the harness with it (C_COMPILER) and runs it; the
# programs of a cross build run under EMULATOR (Wine), the compiler on the machine itself.
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EMULATOR} ${WRITER} ${WORK} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "writing the scoring code failed")
endif()
execute_process(COMMAND ${C_COMPILER} -std=c99 -Wall -Werror -I${WORK} ${HARNESS} -o ${WORK}/harness${EXE_SUFFIX} -lm
                RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "the scoring code does not compile")
endif()
execute_process(COMMAND ${EMULATOR} ${WORK}/harness${EXE_SUFFIX} RESULT_VARIABLE ran)
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "the scoring code computes other values than the models")
endif()

# Sourced by the scripts that run the tests: every test program runs its
# tests in a shuffled order, so that a test that needs another to have run
# before it, or is broken by what another left behind, fails. The seed also
# deals each program's tests out to the processes CTest runs it in
# (tools/run-test-shard.sh), so that a test meets other tests each run. The
# order and the split come from one seed, printed; the same seed gives the
# same processes and orders again:
#   GTEST_RANDOM_SEED=N ./test
# (or tools/ci-sanitized-tests.sh). Without one a seed is drawn.
if [ -z "${GTEST_RANDOM_SEED:-}" ] || [ "$GTEST_RANDOM_SEED" = 0 ]; then
  GTEST_RANDOM_SEED=$(($(od -An -N4 -tu4 /dev/urandom) % 99999 + 1))
fi
case $GTEST_RANDOM_SEED in
  *[!0-9]*)
    echo "GTEST_RANDOM_SEED must be a number from 1 to 99999, not \"$GTEST_RANDOM_SEED\"" >&2
    exit 2
    ;;
esac
GTEST_SHUFFLE=1
export GTEST_SHUFFLE GTEST_RANDOM_SEED
echo "Tests run in a shuffled order from seed $GTEST_RANDOM_SEED (the same order again: GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED)"

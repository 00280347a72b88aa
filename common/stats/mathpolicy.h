#pragma once
// The error policy of the special functions the distributions use: a
// domain, pole or overflow error gives NaN or infinity with errno set
// instead of throwing, so that an argument the callers did not rule out
// reaches them as a value they test, never as an exception through the
// engine. Underflow gives 0, which is the right tail for such arguments.

#include <boost/math/policies/policy.hpp>

namespace stats {

using MathPolicy = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::pole_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>,
    boost::math::policies::rounding_error<boost::math::policies::errno_on_error>,
    boost::math::policies::indeterminate_result_error<boost::math::policies::errno_on_error>,
    boost::math::policies::underflow_error<boost::math::policies::ignore_error>>;

// The same policy computing in double throughout, for the inner loops of
// the integrals, where each value is summed with thousands of others and
// long double's extra digits would cost several times the time for
// nothing that shows.
using FastMathPolicy = boost::math::policies::normalise<
    MathPolicy, boost::math::policies::promote_double<false>>::type;

}  // namespace stats

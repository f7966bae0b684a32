package org.glamzy.host;

import java.util.ArrayDeque;
import java.util.PriorityQueue;

/**
 * Runs the delayed answers of the simulated networks on a thread of its own, as a real SDK answers
 * from its own threads, but in step with the game clock: advance() hands over every answer due at
 * the new game time and returns once the thread has sent them all. So an answer comes in the first
 * frame whose game time is past its due time, however fast the frames run.
 */
final class AdSimulator {
    private static final class Pending implements Comparable<Pending> {
        final double due;
        final long order;
        final Runnable action;

        Pending(double due, long order, Runnable action) {
            this.due = due;
            this.order = order;
            this.action = action;
        }

        @Override
        public int compareTo(Pending other) {
            int byTime = Double.compare(due, other.due);
            return byTime != 0 ? byTime : Long.compare(order, other.order);
        }
    }

    private final PriorityQueue<Pending> queue = new PriorityQueue<>();
    /** Due answers handed to the thread, in order; advance() waits until it is empty and idle. */
    private final ArrayDeque<Runnable> handed = new ArrayDeque<>();
    private final Thread thread;
    private long nextOrder;
    private boolean running = true;
    private boolean sending;
    /** What ended the thread (a class missing from the jar, say); advance() then fails. */
    private Throwable failure;

    AdSimulator() {
        thread = new Thread(this::run, "glamzy-ad-simulator");
        thread.setDaemon(true); // never keeps the VM alive on its own
        thread.start();
    }

    /** Runs action on the simulator thread once the game clock is delaySeconds past now. */
    synchronized void after(double delaySeconds, Runnable action) {
        if (!running) return;
        queue.add(new Pending(Trace.gameSeconds + delaySeconds, nextOrder++, action));
    }

    /**
     * The game clock has reached seconds: every answer due by then is sent, on the simulator
     * thread, before this returns. An answer that an answer schedules waits for the next call.
     */
    void advance(double seconds) {
        if (Thread.currentThread() == thread) return; // an answer cannot wait for itself
        synchronized (this) {
            while (!queue.isEmpty() && seconds >= queue.peek().due)
                handed.add(queue.poll().action);
            if (handed.isEmpty()) return;
            notifyAll();
            try {
                while (running && (sending || !handed.isEmpty())) wait();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            if (failure != null)
                throw new IllegalStateException(
                        "the ad simulator's thread failed: " + failure, failure);
        }
    }

    /** Drops what is still pending and ends the thread. */
    void stop() {
        synchronized (this) {
            running = false;
            queue.clear();
            handed.clear();
            notifyAll();
        }
        if (Thread.currentThread() == thread) return;
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void run() {
        while (true) {
            Runnable action = nextHanded();
            if (action == null) break;
            try {
                action.run();
            } catch (RuntimeException e) {
                System.err.println("[host] simulated answer failed: " + e);
            } catch (Throwable e) { // an Error: the thread cannot go on, and the run must not wait
                synchronized (this) {
                    failure = e;
                    running = false;
                    sending = false;
                    notifyAll();
                }
                return;
            }
            synchronized (this) {
                sending = false;
                notifyAll();
            }
        }
        synchronized (this) { // interrupted: a waiting advance() must not wait for ever
            running = false;
            notifyAll();
        }
    }

    /** Waits for the next answer advance() hands over; null once stopped. */
    private synchronized Runnable nextHanded() {
        while (running && handed.isEmpty()) {
            try {
                wait();
            } catch (InterruptedException e) {
                return null;
            }
        }
        if (!running) return null;
        sending = true;
        return handed.poll();
    }
}
